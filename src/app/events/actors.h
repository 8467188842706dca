/*
 * Declares the hooks through which actor code and its users reach each other: actions that
 * announce changes to actors, and functions that answer lookups. The hooks are static inline
 * members, hence one shared object apiece for the whole program, and a handler stays tied to
 * global state rather than to one actor. Actors are passed as 64-bit ids instead of pointers; the
 * functions at the end turn such an id into an entity.
 */
#pragma once

#include "app/events/tables.h"

namespace velk::ZoEGame::Events {

struct Actor {
    static inline SafeAction<std::int64_t> OnActorCreated;
    // Both ids have the same type, so the compiler won't notice if a caller and a handler disagree
    // on their order.
    static inline SafeAction<std::int64_t, std::int64_t> OnActorDied;
    static inline SafeAction<std::int64_t> OnActorDisposed;
    static inline SafeAction<std::int64_t> OnCreatureCreated;
    static inline SafeAction<std::int64_t> OnCreatureDisposed;
    static inline SafeAction<std::int64_t, std::int64_t> OnCreatureDied;
    static inline SafeAction<std::int64_t> OnPetCreated;
    static inline SafeAction<std::int64_t> OnPetDisposed;
    static inline SafeAction<std::int64_t> OnHumanCreated;
    static inline SafeAction<std::int64_t> OnHumanDisposed;
    static inline SafeAction<std::int64_t, std::int64_t> OnHumanDied;
    // The id comes first and is 64 bits wide. Putting it in the place of the int would cut off its
    // upper half.
    static inline SafeAction<std::int64_t, int> OnAreaTriggerCreated;
    static inline SafeAction<std::int64_t, int> OnAreaTriggerDisposed;
    static inline SafeAction<std::int64_t> OnStaticObjectCreated;
    static inline SafeAction<std::int64_t> OnStaticObjectDisposed;
    static inline SafeAction<std::int64_t> OnSkeletonLoaded;
    static inline SafeAction<std::int64_t> OnNPCorOBJTriggerIn;
    static inline SafeAction<std::int64_t> OnNPCorOBJTriggerOut;
    static inline SafeAction<std::int64_t, int> OnShiftModel;
    static inline SafeAction<std::int64_t> OnShiftModelEnd;
    static inline SafeAction<std::int64_t> OnActorChange;
    // The vector is lent for the call. A handler that keeps the owners must copy them, not store
    // the reference.
    static inline SafeAction<std::int64_t, const std::vector<std::int64_t>&> OnRewardOwnerChange;
    static inline SafeAction<std::int64_t> OnActorFactionChange;
    static inline SafeAction<std::int64_t, int, int> OnPlayTransferEffect;
    static inline SafeAction<> OnRefreshActorVisible;
    static inline SafeAction<std::int64_t, int> OnAddAura;
    static inline SafeAction<std::int64_t, int> OnRemoveAura;
    // These lookups take an int, not the 64-bit actor id used above; an actor id passed here would
    // be narrowed.
    static inline SafeFunc<int, int> GetArtifactModelSn;
    static inline SafeFunc<int, int> GetArtifactDelay;
    static inline SafeFunc<int, int> GetArtifactSpeed;
    // The optional lets an answer be absent, which differs from an empty string, so test it before
    // reading the text.
    static inline SafeFunc<int, std::optional<std::string>> GetArtifactEffect;
    static inline SafeFunc<int, int, int> GetGodWeaponPartID;
    static inline SafeFunc<int, int> GetGodWeaponShiftModel;
    static inline SafeFunc<int, std::optional<std::string>> GetGodWeaponEffectModel;
    static inline SafeFunc<int, std::optional<std::string>> GetGodWeaponEffectNode;
    // The type doesn't fix how many floats come back, so check the size before indexing.
    static inline SafeFunc<int, int, std::vector<float>> GetFacePosRange;
    static inline SafeFunc<int, int, std::vector<float>> GetFacePosOffset;
    static inline SafeFunc<int, std::optional<std::string>> GetTrueAirEffAct;
    static inline SafeFunc<int, std::optional<std::string>> GetRoleChiefDefaultAct;
    // The client's and the server's view of being in battle are separate hooks with the same
    // signature. A handler attached to the wrong one still compiles.
    static inline SafeAction<std::int64_t, bool> OnCreatureClientInbattle;
    static inline SafeAction<std::int64_t, bool> OnCreatureServerInbattle;
};

// Lookups for what is shown over an actor's head. Their arguments are plain ints, so two of them,
// as in GetKillTitle, can be swapped without a compile error.
struct ActorHeadUI {
    static inline SafeFunc<int, int> GetSpecialHeadName;
    static inline SafeFunc<int, bool> GetFactionIsRed;
    static inline SafeFunc<int, int, std::optional<std::string>> GetKillTitle;
    static inline SafeFunc<int, int, std::vector<std::string>> OnGetUnionBadgeConf;
    static inline SafeFunc<int, std::optional<std::string>> OnGetFactionFlagIcon;
    static inline SafeFunc<int, int> OnGetCommandIndex;
    static inline SafeFunc<int, std::optional<std::string>> OnGetBallFactionIcon;
};

// The hero's trigger hooks pass a single int, while the spawn and virtual trigger hooks pass a
// 64-bit id before it, so one handler can't serve both kinds unchanged.
struct ClientActor {
    static inline SafeAction<int> OnHeroEnterTrigger;
    static inline SafeAction<int> OnHeroExitTrigger;
    static inline SafeAction<> ReCheckClientTrigger;
    static inline SafeAction<std::int64_t, int> OnCreatureSpwanCreated;
    static inline SafeAction<std::int64_t, int> OnCreatureSpwanDisposed;
    static inline SafeAction<std::int64_t, int> OnCreatureSpwanTriggerIn;
    static inline SafeAction<std::int64_t, int> OnCreatureSpwanTriggerOut;
    static inline SafeAction<std::int64_t, int> OnHumanVirtualTriggerIn;
    static inline SafeAction<std::int64_t, int> OnHumanVirtualTriggerOut;
    static inline SafeAction<std::int64_t> OnChefSpwanTriggerIn;
    static inline SafeAction<std::int64_t> OnChefSpwanTriggerOut;
    static inline SafeAction<int> OnCreatureSpwanMoveClose;
    static inline SafeAction<int> OnCreatureSpwanMoveFaraway;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

struct Actors {
    // A shared pointer keeps the entity's object in memory while the caller holds it, so don't
    // store it longer than needed. Test it for null before use.
    static inline SafeFunc<std::int64_t, std::shared_ptr<ZoEngine::IZoEActorEntity>> GetZoeEntity;
    static inline SafeFunc<std::int64_t, std::shared_ptr<ZoEngine::IZoEActorEntity>> GetZoeActor;
};

}  // namespace velk::ZoEGame::Functions
