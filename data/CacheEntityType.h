#pragma once
// An entity type as the cache registry knows it: its identity, its names for messages, and whether
// its entities may be handed out as another type (the type itself or one of its bases).

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Vexlings::Models::Caching {

class CacheEntityType {
public:
    template <class T>
    static const CacheEntityType& Of() {
        static const CacheEntityType type(typeid(T), &ThrowPointer<T>, &CatchesPointer<T>);
        return type;
    }

    const std::type_info& Type() const noexcept { return *_type; }
    std::type_index Index() const noexcept { return std::type_index(*_type); }
    // "Block".
    const std::string& Name() const noexcept { return _name; }
    // "Vexlings.Models.Block".
    const std::string& FullName() const noexcept { return _fullName; }

    // Whether an entity of this type is also a `requested` (the same type or a public base of it).
    bool IsTypeOrDerivedFrom(const CacheEntityType& requested) const;

private:
    using Thrower = void (*)();
    using Catcher = bool (*)(Thrower);

    CacheEntityType(const std::type_info& type, Thrower thrower, Catcher catcher);

    // The language's handler matching decides base-ness for any pair of types, interfaces
    // included, without a registry of bases: a thrown T* is caught as B* exactly when B is an
    // unambiguous public base of T.
    template <class T>
    [[noreturn]] static void ThrowPointer() {
        throw static_cast<T*>(nullptr);
    }
    template <class B>
    static bool CatchesPointer(Thrower thrower) {
        try {
            thrower();
        } catch (B*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    const std::type_info* _type;
    Thrower _thrower;
    Catcher _catcher;
    std::string _name;
    std::string _fullName;
};

} // namespace Vexlings::Models::Caching
