#pragma once
// The field list of a component class: one static member template naming every field a template
// gives the component, with its content key and its kind. The copy (Instantiate), the remapping of
// references into the copied tree, the release of references once the component is gone and the
// reading from asset bundles all walk this one list, so a new field is added in one place:
//
//   template <class V>
//   static void Fields(V& v) {
//       ExplodeOnDestroyBlock::Fields(v);                          // the base class's fields first
//       v.Value("Delay", &FireworksCrate::_delay);                 // copied; read as its type reads
//       v.Value("Effect", &ApplianceBlock::_effect, &ReadEffect);  // ... read by `void(const AssetField&, M&)`
//       v.Kept("Ignition", &FireworksCrate::_ignition);            // copied; no content stores it
//       v.Kept("Bar", &BaseSpecialMove::_bar, &CopyBar);           // ... by `void(M& copy, const M& original)`
//       v.Asset("Sound", &FireworksCrate::_sound);                 // another asset: copied as it is
//       v.Link("SpawnPoint", &FireworksCrate::_spawnPoint);        // an object or component that may lie in
//                                                                  // the same tree: copied, then pointed at
//                                                                  // its copy there
//       v.KeptLink("Owner", &FireworksCrate::_owner);              // ... that no content stores
//   }
//
// A class with a field list is copied by it: the copy comes from the default constructor and takes
// the listed fields (and the enabled flag), so whatever the list leaves out (the state of play) starts
// afresh in the copy. Every reference to a scene object or a component is a Link (or KeptLink), so a
// copied tree never points into its original; an Asset is a reference to another asset (a template,
// a clip, a sprite, a material), never part of a copied tree. A Link is an ObjectRef, a plain
// pointer, an optional, a vector or an array of those, or a record (a struct) with a field list of its
// own.
//
// The copy and the remapping need the fields' types complete, which widely included headers do not
// provide: they are instantiated once, in the class's own source file, by VX_COMPONENT_FIELDS(Class)
// at global scope with the qualified class name (engine/core/FieldListCopy.h defines them). Left out,
// the program does not link. A family of class templates, whose members live in its header anyway,
// includes FieldListCopy.h there instead, and each concrete class's copy is made where it is used.
// The reading is instantiated where the class is registered as an asset type
// (engine/assets/AssetTypes.h); a class whose content is read through its setters registers its own
// reader and keeps its list for the copy. A class without a list is copied by its copy constructor.

#include "base/types/ObjectRef.h"

namespace Engine {

class AssetField;
class Component;
class ReferenceMap;

namespace detail {
// Takes every kind of entry; named only in the unevaluated check below.
struct FieldListProbe {
    template <class... A> void Value(A&&...);
    template <class... A> void Kept(A&&...);
    template <class... A> void Asset(A&&...);
    template <class... A> void Link(A&&...);
    template <class... A> void KeptLink(A&&...);
};
} // namespace detail

template <class T>
concept HasFieldList = requires(detail::FieldListProbe& probe) { T::Fields(probe); };

// A new T with the listed fields of `original`; not attached to any object.
template <class T>
vx::ObjectRef<Component> CopyByFieldList(const T& original);
// Points the listed links of `component` at their copies (map.Remap).
template <class T>
void RemapByFieldList(T& component, const ReferenceMap& map);

} // namespace Engine

#define VX_COMPONENT_FIELDS(Class)                                                                                   \
    template vx::ObjectRef<Engine::Component> Engine::CopyByFieldList<Class>(const Class&);                           \
    template void Engine::RemapByFieldList<Class>(Class&, const Engine::ReferenceMap&)
