#pragma once

namespace velk {

class Type;

template <class T>
class TypeBuilder;

}  // namespace velk
