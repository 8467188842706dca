/*
 * Binds the native library at run time: the first call loads it, and each wrapper looks up its own
 * entry point by name and keeps the pointer in a local static. The wrappers then only translate
 * between C++ and the library's plain types, passing references as pointers and booleans as 32-bit
 * integers. Memory that comes back through a float pointer belongs to the library and is returned
 * with ClearIntPtr. The caches have no lock of their own and rely on the one that callers hold.
 */
#include "engine/entity/navigation/recast_export_dll.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "app/support/d.h"
#include "base/errors.h"

namespace velk::ZoEngine::Implement {
namespace {

using Bool32 = std::int32_t;

void* Library() {
    // The lambda runs once, so a failed load is remembered as null and not tried again. The handle
    // is never closed, which keeps the cached entry points valid.
    static void* const library = [] {
        const std::string file = std::string("lib") + RecastExportDll::DLL_NAME + ".so";
        // The bare file name, libPathFinding.so, leaves the search to the system loader. RTLD_NOW
        // makes unresolved symbols fail here instead of in a later call, and RTLD_LOCAL keeps the
        // library's symbols from serving other libraries.
        void* found = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#ifdef VELK_PATH_FINDING_DIR
        // A build that is not installed keeps the library beside its own target.
        if (!found)
            found = dlopen((std::string(VELK_PATH_FINDING_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
        return found;
    }();
    // Tested outside the initialiser: a throw inside it would leave the static unset and repeat
    // the load at each call.
    if (!library)
        throw InvalidOperationException(std::string("Unable to load the library ") + RecastExportDll::DLL_NAME);
    return library;
}

template <class Function>
Function* Resolve(const char* name) {
    void* const symbol = dlsym(Library(), name);
    if (!symbol)
        throw InvalidOperationException(std::string("Unable to find the entry point ") + name + " in " +
                                        RecastExportDll::DLL_NAME);
    // Nothing checks the signature against the library. The type comes from the wrapper's static
    // pointer, so that declaration must match the native function exactly.
    return reinterpret_cast<Function*>(symbol);
}

// One cache per entry point, filled at its first call; a failed look-up is tried again at the next.
template <class Function>
Function* EntryPoint(Function*& cache, const char* name) {
    // The cache is assigned only after Resolve returns, so a throw leaves it null.
    if (!cache)
        cache = Resolve<Function>(name);
    return cache;
}

}  // namespace

bool RecastExportDll::RegisterDebugCallback(DebugCallback callback) {
    static std::add_pointer_t<Bool32(DebugCallback)> entry = nullptr;
    // The native result is read as 32 bits and any non-zero value counts as true; a C++ bool is
    // usually a single byte and would not match.
    return EntryPoint(entry, "RegisterDebugCallback")(callback) != 0;
}

bool RecastExportDll::LoadNavData(const std::uint8_t* data) {
    static std::add_pointer_t<Bool32(const std::uint8_t*)> entry = nullptr;
    return EntryPoint(entry, "LoadNavData")(data) != 0;
}

void RecastExportDll::UnLoadNavData() {
    static std::add_pointer_t<void()> entry = nullptr;
    EntryPoint(entry, "UnLoadNavData")();
}

bool RecastExportDll::FindNavPath(const float* start, const float* end, int flags, float*& outarr, int& len,
                                  bool isOpenRoad) {
    static std::add_pointer_t<Bool32(const float*, const float*, int, float**, int*, Bool32)> entry = nullptr;
    // The library writes the buffer's address and its length through these pointers, so callers
    // set both to null and zero beforehand to recognise an answer that left them untouched.
    return EntryPoint(entry, "FindNavPath")(start, end, flags, &outarr, &len, isOpenRoad ? 1 : 0) != 0;
}

void RecastExportDll::ClearIntPtr(void* pointer) {
    static std::add_pointer_t<void(void*)> entry = nullptr;
    // Takes the buffers of FindNavPath and Raycast, once their contents have been copied; they
    // must not go to free or delete, as the library owns the allocation.
    EntryPoint(entry, "ClearIntPtr")(pointer);
}

bool RecastExportDll::Raycast(const float* start, const float* end, int flags, float*& outarr, float*& normalDir) {
    static std::add_pointer_t<Bool32(const float*, const float*, int, float**, float**)> entry = nullptr;
    // Two separate buffers can come back, and each needs its own ClearIntPtr.
    return EntryPoint(entry, "Raycast")(start, end, flags, &outarr, &normalDir) != 0;
}

float RecastExportDll::GetPolyHeight(const float* point, int flags) {
    static std::add_pointer_t<float(const float*, int)> entry = nullptr;
    return EntryPoint(entry, "GetPolyHeight")(point, flags);
}

bool RecastExportDll::IsWalkable(const float* point, int flags, bool isAbsolute) {
    static std::add_pointer_t<Bool32(const float*, int, Bool32)> entry = nullptr;
    return EntryPoint(entry, "IsWalkable")(point, flags, isAbsolute ? 1 : 0) != 0;
}

bool RecastExportDll::IsPosInBlock(const float* point) {
    static std::add_pointer_t<Bool32(const float*)> entry = nullptr;
    return EntryPoint(entry, "IsPosInBlock")(point) != 0;
}

float RecastExportDll::SetPolyPickExtern(float x, float y, float z) {
    static std::add_pointer_t<float(float, float, float)> entry = nullptr;
    // The library's float is passed on, though RecastDetour ignores it.
    return EntryPoint(entry, "SetPolyPickExtern")(x, y, z);
}

int RecastExportDll::AddCylinderObstacle(const float* position, float radius, float height) {
    static std::add_pointer_t<int(const float*, float, float)> entry = nullptr;
    return EntryPoint(entry, "AddCylinderObstacle")(position, radius, height);
}

int RecastExportDll::AddBoxObstacle(const float* center, const float* halfExtents, float yRot) {
    static std::add_pointer_t<int(const float*, const float*, float)> entry = nullptr;
    return EntryPoint(entry, "AddBoxObstacle")(center, halfExtents, yRot);
}

bool RecastExportDll::RemoveObstacle(int obstacleRef) {
    static std::add_pointer_t<Bool32(int)> entry = nullptr;
    return EntryPoint(entry, "RemoveObstacle")(obstacleRef) != 0;
}

void RecastExportDll::UpdateObstacle() {
    static std::add_pointer_t<void()> entry = nullptr;
    EntryPoint(entry, "UpdateObstacle")();
}

void RecastExportDll::FindNearestPoly(const float* start, const float* end, int flags, int& nearRef, float*& pt) {
    static std::add_pointer_t<void(const float*, const float*, int, int*, float**)> entry = nullptr;
    EntryPoint(entry, "FindNearestPoly")(start, end, flags, &nearRef, &pt);
}

void RecastExportDll::OnErrorCall(const char* text) {
    // The text goes in as an argument, not as the format, so braces in it aren't taken for
    // placeholders; null is logged as an empty text.
    D::error("{0}", text ? text : "");
}

}  // namespace velk::ZoEngine::Implement
