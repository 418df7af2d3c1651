// The engine's own classes that bundles hold: the components of object templates and the data
// assets (interface materials, fonts, style sheets, animation clips and animator controllers), with
// the fields the content may set.

#include "engine/assets/AssetTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/joints/DistanceJoint2DComponent.h"
#include "engine/physics/colliders/EdgeCollider2DComponent.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMaterial.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/text/StyleSheet.h"

namespace Engine {

namespace {

// Reads a list of points in the order written, which is the order of the corners along an outline.
// An empty list gives an empty vector; any minimum number of points is left to the collider that
// receives them.
std::vector<Vector2> Points(const AssetField& field) {
    std::vector<Vector2> points;
    for (const AssetField& item : field.Items()) points.push_back(item.AsVector2());
    return points;
}

// The fields that the four collider types share. Each collider's reader calls this first and then
// reads its own shape, so a field added here becomes available to all four at once.
void ReadCollider(Collider2DComponent& c, AssetFields& f) {
    f.Read("offset", [&](const AssetField& v) { c.SetOffset(v.AsVector2()); });
    f.Read("isTrigger", [&](const AssetField& v) { c.SetIsTrigger(v.AsBool()); });
    f.Read("density", [&](const AssetField& v) { c.SetDensity(v.AsFloat()); });
}

// The fields that the three joint types share, called by each joint's reader before its own. The
// setters run in the order of the Read calls here, not in the order in which the content lists the
// fields.
void ReadJoint(Joint2DComponent& c, AssetFields& f) {
    f.Read("connectedBody", [&](const AssetField& v) {
        // The link names an object that may not exist yet while fields are being read, so AsObject
        // takes a callback to run when the body is known. The callback captures its own reference
        // to the joint by value; capturing the surrounding locals by reference would leave it
        // pointing into a finished call. The connection therefore comes after the anchors and
        // limits have been set.
        vx::ObjectRef<Joint2DComponent> joint(&c);
        v.AsObject<Rigidbody2D>([joint](vx::ObjectRef<Rigidbody2D> body) { joint->SetConnectedBody(std::move(body)); });
    });
    f.Read("anchor", [&](const AssetField& v) { c.SetAnchor(v.AsVector2()); });
    f.Read("connectedAnchor", [&](const AssetField& v) { c.SetConnectedAnchor(v.AsVector2()); });
    f.Read("autoConfigureConnectedAnchor", [&](const AssetField& v) { c.SetAutoConfigureConnectedAnchor(v.AsBool()); });
    f.Read("enableCollision", [&](const AssetField& v) { c.SetEnableCollision(v.AsBool()); });
    f.Read("breakForce", [&](const AssetField& v) { c.SetBreakForce(v.AsFloat()); });
    f.Read("breakTorque", [&](const AssetField& v) { c.SetBreakTorque(v.AsFloat()); });
}

// {"wrapMode": "Once" | "Loop" | "PingPong" | "ClampForever", "length": seconds, "curves": [{"path":
// relative object path, "property": an animated property (AnimationClip::SetCurve), "keys": [[time,
// value], ...] joined by straight lines}]}.
void ReadClip(AnimationClip& clip, AssetFields& f) {
    f.Read("wrapMode", [&](const AssetField& v) {
        clip.SetWrapMode(v.AsNamed<WrapMode>({{"Once", WrapMode::Once},
                                              {"Loop", WrapMode::Loop},
                                              {"PingPong", WrapMode::PingPong},
                                              {"ClampForever", WrapMode::ClampForever}}));
    });
    f.Read("length", [&](const AssetField& v) { clip.SetLength(v.AsFloat()); });
    f.Read("curves", [&](const AssetField& v) {
        // Curves are put into the clip one by one, so when one fails, those before it are already
        // in the clip.
        for (const AssetField& item : v.Items()) {
            AssetFields curve = item.AsFields();
            std::string path;
            // A path left out stays empty, which as a relative path means the object itself. The
            // property and the keys have no such default and go through Require.
            curve.Read("path", [&](const AssetField& p) { path = p.AsString(); });
            const std::string property = curve.Require("property").AsString();
            std::vector<std::pair<float, float>> points;
            for (const AssetField& key : curve.Require("keys").Items()) {
                // A key is a pair read as a vector, with the time in x and the value in y: [0.5,
                // 2] becomes the point (0.5, 2).
                const Vector2 point = key.AsVector2();
                points.emplace_back(point.x, point.y);
            }
            // Checked before the polyline is built, so the message points at the curve in the
            // content.
            if (points.empty()) item.Fail("a curve needs at least one key");
            try {
                clip.SetCurve(std::move(path), property, AnimationCurve::Polyline(points));
            } catch (const vx::Exception& e) {
                // What the clip or the curve refuses is an exception that knows nothing of the
                // content. Failing through the item ties its message to the curve that caused it.
                item.Fail(e.Message());
            }
        }
    });
}

// Maps the mode names of transition conditions. A mode added to the enum cannot be used by content
// until its name is listed here.
AnimatorConditionMode ReadConditionMode(const AssetField& v) {
    return v.AsNamed<AnimatorConditionMode>({{"If", AnimatorConditionMode::If},
                                             {"IfNot", AnimatorConditionMode::IfNot},
                                             {"Equals", AnimatorConditionMode::Equals},
                                             {"NotEqual", AnimatorConditionMode::NotEqual}});
}

// {"parameters": [{"name", "type": "Bool" | "Trigger" | "Float" | "Int", "default"}], "layers": [{"name",
// "weight", "states": [{"name", "clip", "speed", "behaviours": [registered names]}], "default": state,
// "transitions": [{"from": state (left out: from any state), "to", "conditions": [{"parameter", "mode",
// "threshold"}], "exitTime": normalized time}]}]}; the first layer is the base layer.
void ReadController(AnimatorController& controller, AssetFields& f) {
    // Parameters are added before any layer is read, so the conditions of the transitions below
    // refer to parameters that the controller already has.
    f.Read("parameters", [&](const AssetField& v) {
        for (const AssetField& item : v.Items()) {
            AssetFields parameter = item.AsFields();
            std::string name = parameter.Require("name").AsString();
            const auto type = parameter.Require("type").AsNamed<AnimatorControllerParameterType>(
                {{"Bool", AnimatorControllerParameterType::Bool},
                 {"Trigger", AnimatorControllerParameterType::Trigger},
                 {"Float", AnimatorControllerParameterType::Float},
                 {"Int", AnimatorControllerParameterType::Int}});
            try {
                // Int is handled apart because its default is a whole number and has its own Add
                // method. The other three types share AddParameter, which takes a boolean.
                if (type == AnimatorControllerParameterType::Int) {
                    int value = 0;
                    parameter.Read("default", [&](const AssetField& d) { value = d.AsInt(); });
                    controller.AddIntParameter(std::move(name), value);
                } else {
                    bool value = false;
                    // Bool and Trigger take their default as a boolean. For a Float the field is
                    // not read here, and the parameter is added with false.
                    if (type != AnimatorControllerParameterType::Float)
                        parameter.Read("default", [&](const AssetField& d) { value = d.AsBool(); });
                    controller.AddParameter(std::move(name), type, value);
                }
            } catch (const vx::Exception& e) {
                item.Fail(e.Message());
            }
        }
    });
    f.Read("layers", [&](const AssetField& v) {
        // The position in the list matters, since the first entry describes the base layer, so
        // this loop counts instead of using a range. The list is held in a local because item
        // refers into it.
        const auto layers = v.Items();
        for (std::size_t index = 0; index < layers.size(); ++index) {
            const AssetField& item = layers[index];
            AssetFields layer = item.AsFields();
            try {
                // The first layer has its name from the start, so the content may leave it out. A
                // later layer without a name is passed on with an empty one.
                std::string name = index == 0 ? AnimatorController::BASE_LAYER : "";
                layer.Read("name", [&](const AssetField& n) {
                    // The base layer cannot be renamed: the name may be repeated in the content,
                    // but it has to match exactly.
                    if (index == 0 && n.AsString() != AnimatorController::BASE_LAYER)
                        n.Fail(std::string("the first layer is the base layer, '") + AnimatorController::BASE_LAYER + "'");
                    name = n.AsString();
                });
                float weight = 1.0f;
                layer.Read("weight", [&](const AssetField& w) { weight = w.AsFloat(); });
                // The first entry adds no layer but fills layer 0, which the controller has
                // already. Later entries are added with their name and weight, and AddLayer gives
                // the number that the calls below use as l. In a list of three, the first fills
                // layer 0 and the other two call AddLayer.
                const int l = index == 0 ? 0 : controller.AddLayer(std::move(name), weight);
                layer.Read("states", [&](const AssetField& states) {
                    for (const AssetField& stateItem : states.Items()) {
                        AssetFields state = stateItem.AsFields();
                        const std::string stateName = state.Require("name").AsString();
                        // A state may have no clip; the reference then stays empty and is passed
                        // on as it is.
                        vx::ObjectRef<AnimationClip> clip;
                        state.Read("clip", [&](const AssetField& c) { clip = c.AsAsset<AnimationClip>(); });
                        float speed = 1.0f;
                        state.Read("speed", [&](const AssetField& s) { speed = s.AsFloat(); });
                        // The state has to be added before its behaviours, because
                        // AddBehaviourFactory finds it by layer and name. The name is kept as a
                        // copy and not moved, since each behaviour needs it again.
                        controller.AddState(l, stateName, std::move(clip), speed);
                        state.Read("behaviours", [&](const AssetField& behaviours) {
                            for (const AssetField& behaviour : behaviours.Items()) {
                                // Content gives a behaviour by its registered name, and what is
                                // stored is a factory, not a finished behaviour. The registration
                                // must have happened before the controller is read, or the name
                                // fails here.
                                auto factory = AnimatorController::FindBehaviour(behaviour.AsString());
                                if (!factory) behaviour.Fail("'" + behaviour.AsString() + "' is not a state behaviour");
                                controller.AddBehaviourFactory(l, stateName, std::move(factory));
                            }
                        });
                    }
                });
                // Follows the states, because the default is given by name and has to be one of
                // those just added.
                layer.Read("default", [&](const AssetField& d) { controller.SetDefaultState(l, d.AsString()); });
                // Transitions are read last, so both ends can name any state of this layer,
                // including one listed after the state it leaves.
                layer.Read("transitions", [&](const AssetField& transitions) {
                    for (const AssetField& transitionItem : transitions.Items()) {
                        AssetFields transition = transitionItem.AsFields();
                        // Optional, so that a missing field can be told from an empty text.
                        // Missing means a transition from any state; an empty text would be looked
                        // up as a state name.
                        std::optional<std::string> from;
                        transition.Read("from", [&](const AssetField& s) { from = s.AsString(); });
                        const std::string to = transition.Require("to").AsString();
                        std::vector<AnimatorCondition> conditions;
                        transition.Read("conditions", [&](const AssetField& list) {
                            for (const AssetField& conditionItem : list.Items()) {
                                AssetFields condition = conditionItem.AsFields();
                                // Starts with the defaults of the type, so a mode or threshold
                                // left out keeps them. The parameter name is required.
                                AnimatorCondition read;
                                read.parameter = condition.Require("parameter").AsString();
                                condition.Read("mode", [&](const AssetField& m) { read.mode = ReadConditionMode(m); });
                                condition.Read("threshold", [&](const AssetField& t) { read.threshold = t.AsInt(); });
                                conditions.push_back(std::move(read));
                            }
                        });
                        // Whether the field is present is itself a setting: it becomes the flag
                        // passed to AddTransition.
                        std::optional<float> exitTime;
                        transition.Read("exitTime", [&](const AssetField& e) { exitTime = e.AsFloat(); });
                        try {
                            // With "exitTime": 0.75 the call gets true and 0.75; without it, false
                            // and 1. A transition from any state has no place for the value, so
                            // giving one there is an error and is not quietly dropped.
                            if (from) controller.AddTransition(l, *from, to, std::move(conditions), exitTime.has_value(), exitTime.value_or(1.0f));
                            else if (exitTime) transitionItem.Fail("a transition from any state has no exit time");
                            else controller.AddAnyStateTransition(l, to, std::move(conditions));
                        } catch (const vx::Exception& e) {
                            transitionItem.Fail(e.Message());
                        }
                    }
                });
            } catch (const vx::FormatException&) {
                // Handlers are tried in order, so this one must stand before the general one. A
                // FormatException from a field deeper down passes unchanged and keeps its more
                // exact message.
                throw;
            } catch (const vx::Exception& e) {
                // The rest are refusals by the controller, such as those of AddState or
                // SetDefaultState, which are reported against the layer they happened in.
                item.Fail(e.Message());
            }
        }
    });
}

// Ties each component class to the name that content uses and to a function that copies fields
// into a fresh component. The names are part of the content format and need not match the class:
// BoxCollider2DComponent is "BoxCollider2D". Renaming a class is free, but renaming a string here
// breaks the templates that use it. The same holds for the field names.
void RegisterComponents() {
    AssetTypes::RegisterComponent<RectTransform>("RectTransform", [](RectTransform& c, AssetFields& f) {
        // The setters run in this order whatever order the content uses. Anchors and pivot come
        // first, since size, position and offsets are relative to them. When content gives offsets
        // together with a size or position, the offsets are applied last.
        f.Read("anchorMin", [&](const AssetField& v) { c.SetAnchorMin(v.AsVector2()); });
        f.Read("anchorMax", [&](const AssetField& v) { c.SetAnchorMax(v.AsVector2()); });
        f.Read("pivot", [&](const AssetField& v) { c.SetPivot(v.AsVector2()); });
        f.Read("sizeDelta", [&](const AssetField& v) { c.SetSizeDelta(v.AsVector2()); });
        f.Read("anchoredPosition", [&](const AssetField& v) { c.SetAnchoredPosition(v.AsVector2()); });
        f.Read("offsetMin", [&](const AssetField& v) { c.SetOffsetMin(v.AsVector2()); });
        f.Read("offsetMax", [&](const AssetField& v) { c.SetOffsetMax(v.AsVector2()); });
    });
    AssetTypes::RegisterComponent<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, AssetFields& f) {
        // Links to assets give their object at once, unlike links to objects of the template,
        // which go through a callback as in ReadJoint.
        f.Read("sprite", [&](const AssetField& v) { c.SetSprite(v.AsAsset<Sprite>()); });
        f.Read("color", [&](const AssetField& v) { c.SetColor(v.AsColor()); });
        f.Read("flipX", [&](const AssetField& v) { c.SetFlipX(v.AsBool()); });
        f.Read("flipY", [&](const AssetField& v) { c.SetFlipY(v.AsBool()); });
        f.Read("sortingLayer", [&](const AssetField& v) { c.SetSortingLayerName(v.AsString()); });
        f.Read("sortingOrder", [&](const AssetField& v) { c.SetSortingOrder(v.AsInt()); });
        f.Read("material", [&](const AssetField& v) { c.SetSharedMaterial(v.AsAsset<UiMaterial>()); });
    });
    AssetTypes::RegisterComponent<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& c, AssetFields& f) {
        f.Read("bodyType", [&](const AssetField& v) {
            c.SetBodyType(v.AsNamed<BodyType2D>(
                {{"Static", BodyType2D::Static}, {"Kinematic", BodyType2D::Kinematic}, {"Dynamic", BodyType2D::Dynamic}}));
        });
        f.Read("mass", [&](const AssetField& v) { c.SetMass(v.AsFloat()); });
        f.Read("gravityScale", [&](const AssetField& v) { c.SetGravityScale(v.AsFloat()); });
        f.Read("drag", [&](const AssetField& v) { c.SetDrag(v.AsFloat()); });
        f.Read("angularDrag", [&](const AssetField& v) { c.SetAngularDrag(v.AsFloat()); });
        f.Read("simulated", [&](const AssetField& v) { c.SetSimulated(v.AsBool()); });
        f.Read("collisionDetection", [&](const AssetField& v) {
            c.SetCollisionDetectionMode(v.AsNamed<CollisionDetectionMode2D>(
                {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}}));
        });
        f.Read("constraints", [&](const AssetField& v) {
            // The names in the list are combined into one set of flags and handed over in a single
            // call. An empty list gives None, which clears the constraints, while a field left out
            // does not touch them. A name given twice changes nothing.
            BodyConstraints2D constraints = BodyConstraints2D::None;
            for (const AssetField& item : v.Items())
                constraints = constraints | item.AsNamed<BodyConstraints2D>({{"FreezePositionX", BodyConstraints2D::FreezePositionX},
                                                                             {"FreezePositionY", BodyConstraints2D::FreezePositionY},
                                                                             {"FreezeRotation", BodyConstraints2D::FreezeRotation}});
            c.SetConstraints(constraints);
        });
    });
    AssetTypes::RegisterComponent<BoxCollider2DComponent>("BoxCollider2D", [](BoxCollider2DComponent& c, AssetFields& f) {
        ReadCollider(c, f);
        f.Read("size", [&](const AssetField& v) { c.SetSize(v.AsVector2()); });
    });
    AssetTypes::RegisterComponent<CircleCollider2DComponent>("CircleCollider2D",
                                                             [](CircleCollider2DComponent& c, AssetFields& f) {
                                                                 ReadCollider(c, f);
                                                                 f.Read("radius", [&](const AssetField& v) { c.SetRadius(v.AsFloat()); });
                                                             });
    AssetTypes::RegisterComponent<PolygonCollider2DComponent>("PolygonCollider2D",
                                                              [](PolygonCollider2DComponent& c, AssetFields& f) {
                                                                  ReadCollider(c, f);
                                                                  f.Read("paths", [&](const AssetField& v) {
                                                                      // One level deeper than the points of an edge
                                                                      // collider: a list of paths, each a list of points.
                                                                      // All paths are gathered first and set together, so
                                                                      // an error in a later path leaves the collider's
                                                                      // paths as they were.
                                                                      std::vector<std::vector<Vector2>> paths;
                                                                      for (const AssetField& path : v.Items()) paths.push_back(Points(path));
                                                                      c.SetPaths(std::move(paths));
                                                                  });
                                                              });
    AssetTypes::RegisterComponent<EdgeCollider2DComponent>("EdgeCollider2D", [](EdgeCollider2DComponent& c, AssetFields& f) {
        ReadCollider(c, f);
        f.Read("points", [&](const AssetField& v) {
            // A single open list of points, so the field holds the points directly with no list of
            // paths around them.
            const auto points = Points(v);
            c.SetPoints(points);
        });
    });
    AssetTypes::RegisterComponent<FixedJoint2DComponent>("FixedJoint2D", [](FixedJoint2DComponent& c, AssetFields& f) {
        ReadJoint(c, f);
        // SetSpring takes both numbers at once, so the joint's current ones are fetched first and
        // the content overrides either. With "frequency": 4 alone, the call gets 4 and the damping
        // ratio the joint had. With neither field, the joint is given its own values back.
        float frequency = c.frequency();
        float damping = c.dampingRatio();
        f.Read("frequency", [&](const AssetField& v) { frequency = v.AsFloat(); });
        f.Read("dampingRatio", [&](const AssetField& v) { damping = v.AsFloat(); });
        c.SetSpring(frequency, damping);
    });
    AssetTypes::RegisterComponent<HingeJoint2DComponent>("HingeJoint2D", [](HingeJoint2DComponent& c, AssetFields& f) {
        ReadJoint(c, f);
        f.Read("useLimits", [&](const AssetField& v) { c.SetUseLimits(v.AsBool()); });
        f.Read("limits", [&](const AssetField& v) {
            // A pair in the content, read as a vector and passed on in the same order: [-30, 45]
            // becomes JointAngleLimits2D{-30, 45}. Whether limits apply is the separate field
            // "useLimits".
            const Vector2 limits = v.AsVector2();
            c.SetLimits(JointAngleLimits2D{limits.x, limits.y});
        });
        f.Read("useMotor", [&](const AssetField& v) { c.SetUseMotor(v.AsBool()); });
        f.Read("motor", [&](const AssetField& v) {
            // A pair like the limits, with the first number going to the first member of
            // JointMotor2D and the second to the second.
            const Vector2 motor = v.AsVector2();
            c.SetMotor(JointMotor2D{motor.x, motor.y});
        });
    });
    AssetTypes::RegisterComponent<DistanceJoint2DComponent>("DistanceJoint2D", [](DistanceJoint2DComponent& c, AssetFields& f) {
        ReadJoint(c, f);
        // The distance is set first and the automatic setting after it, whichever way round the
        // content lists them.
        f.Read("distance", [&](const AssetField& v) { c.SetDistance(v.AsFloat()); });
        f.Read("autoConfigureDistance", [&](const AssetField& v) { c.SetAutoConfigureDistance(v.AsBool()); });
    });
    AssetTypes::RegisterComponent<Camera>("Camera", [](Camera& c, AssetFields& f) {
        f.Read("orthographicSize", [&](const AssetField& v) { c.SetOrthographicSize(v.AsFloat()); });
        f.Read("backgroundColor", [&](const AssetField& v) { c.SetBackgroundColor(v.AsColor()); });
        f.Read("skyColor", [&](const AssetField& v) { c.SetSkyColor(v.AsColor()); });
        // Among cameras this is an ordering number and has nothing to do with the clear flag named
        // "Depth" below.
        f.Read("depth", [&](const AssetField& v) { c.SetDepth(v.AsFloat()); });
        f.Read("orthographic", [&](const AssetField& v) { c.SetOrthographic(v.AsBool()); });
        f.Read("fieldOfView", [&](const AssetField& v) { c.SetFieldOfView(v.AsFloat()); });
        f.Read("nearClipPlane", [&](const AssetField& v) { c.SetNearClipPlane(v.AsFloat()); });
        f.Read("farClipPlane", [&](const AssetField& v) { c.SetFarClipPlane(v.AsFloat()); });
        f.Read("clearFlags", [&](const AssetField& v) {
            c.SetClearFlags(v.AsNamed<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                         {"Depth", CameraClearFlags::Depth},
                                                         {"Nothing", CameraClearFlags::Nothing}}));
        });
        // The names of the layers it sees, in order: "Everything" adds every layer, "-Name" takes
        // one away; or the mask as a number.
        f.Read("cullingMask", [&](const AssetField& v) {
            // The kind is tested first because Items would not accept a number. The number is
            // taken as the bit mask itself: 5 is layers 0 and 2.
            if (v.value().kind() == AssetValue::Kind::Int) {
                c.SetCullingMask(v.AsInt());
                return;
            }
            // Begins with no layers, so an empty list makes a camera that sees none. The items are
            // applied one after another, and their order counts: with a layer "Water" at number 4,
            // ["Everything", "-Water"] gives 0xFFFFFFEF, while ["-Water", "Everything"] ends with
            // all bits set.
            std::uint32_t mask = 0;
            for (const AssetField& item : v.Items()) {
                const std::string& text = item.AsString();
                // Compared before the minus sign is looked at, so "-Everything" is not the
                // opposite of this but is looked up as a layer named "Everything".
                if (text == "Everything") {
                    mask = 0xFFFFFFFFu;
                    continue;
                }
                // The empty check protects front(), which may not be called on an empty string. A
                // leading minus is taken as the sign, so a layer whose own name starts with one
                // cannot be added by name.
                const bool removed = !text.empty() && text.front() == '-';
                // Both branches are made string views so that the conditional has one type. They
                // refer into text, which outlives the call, so nothing is copied.
                const int layer = Physics2D::NameToLayer(removed ? std::string_view(text).substr(1) : std::string_view(text));
                // A negative number means that no layer has the name. It must be caught before the
                // shift below, which is undefined for negative counts.
                if (layer < 0) item.Fail("'" + text + "' is not a layer");
                // The one is unsigned so that layer 31, the highest bit, can be shifted into place
                // without touching a sign.
                const std::uint32_t bit = 1u << layer;
                mask = removed ? (mask & ~bit) : (mask | bit);
            }
            // The setter takes a signed number, so the full mask arrives as -1 with the same 32
            // bits.
            c.SetCullingMask(static_cast<int>(mask));
        });
    });
    AssetTypes::RegisterComponent<Canvas>("Canvas", [](Canvas& c, AssetFields& f) {
        f.Read("renderMode", [&](const AssetField& v) {
            c.SetRenderMode(v.AsNamed<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                   {"WorldSpace", RenderMode::WorldSpace}}));
        });
        f.Read("sortingOrder", [&](const AssetField& v) { c.SetSortingOrder(v.AsInt()); });
        f.Read("overrideSorting", [&](const AssetField& v) { c.SetOverrideSorting(v.AsBool()); });
        // A camera of the same template, linked once the template is built.
        f.Read("worldCamera", [&](const AssetField& v) {
            // Captures the canvas pointer by value, because the parameter c is gone by the time
            // the link is made. The canvas itself has to exist until then.
            v.AsObject<Camera>([canvas = &c](vx::ObjectRef<Camera> camera) { canvas->SetWorldCamera(std::move(camera)); });
        });
    });
    AssetTypes::RegisterComponent<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, AssetFields& f) {
        f.Read("alpha", [&](const AssetField& v) { c.SetAlpha(v.AsFloat()); });
        f.Read("interactable", [&](const AssetField& v) { c.SetInteractable(v.AsBool()); });
        f.Read("blocksRaycasts", [&](const AssetField& v) { c.SetBlocksRaycasts(v.AsBool()); });
    });
    AssetTypes::RegisterComponent<Image>("Image", [](Image& c, AssetFields& f) {
        f.Read("sprite", [&](const AssetField& v) { c.SetSprite(v.AsAsset<Sprite>()); });
        f.Read("color", [&](const AssetField& v) { c.SetColor(v.AsColor()); });
        f.Read("material", [&](const AssetField& v) { c.SetMaterial(v.AsAsset<UiMaterial>()); });
        // Named "imageType" in the content although the setter is SetType.
        f.Read("imageType", [&](const AssetField& v) {
            c.SetType(v.AsNamed<Image::Type>({{"Simple", Image::Type::Simple},
                                              {"Sliced", Image::Type::Sliced},
                                              {"Tiled", Image::Type::Tiled},
                                              {"Filled", Image::Type::Filled}}));
        });
        f.Read("preserveAspect", [&](const AssetField& v) { c.SetPreserveAspect(v.AsBool()); });
        // Set whatever the image type is; the order of type and amount in the content makes no
        // difference.
        f.Read("fillAmount", [&](const AssetField& v) { c.SetFillAmount(v.AsFloat()); });
        f.Read("raycastTarget", [&](const AssetField& v) { c.SetRaycastTarget(v.AsBool()); });
    });
    AssetTypes::RegisterComponent<RichText>("RichText", [](RichText& c, AssetFields& f) {
        f.Read("text", [&](const AssetField& v) { c.SetText(v.AsString()); });
        // The font is given by name as a text, while the material below is a link to an asset. A
        // font asset makes itself known through Register in RegisterData.
        f.Read("font", [&](const AssetField& v) { c.SetFont(v.AsString()); });
        f.Read("fontSize", [&](const AssetField& v) { c.SetFontSize(v.AsFloat()); });
        f.Read("fontStyle", [&](const AssetField& v) {
            c.SetFontStyle(v.AsNamed<FontStyle>({{"Normal", FontStyle::Normal},
                                                 {"Bold", FontStyle::Bold},
                                                 {"Italic", FontStyle::Italic},
                                                 {"BoldAndItalic", FontStyle::BoldAndItalic}}));
        });
        f.Read("color", [&](const AssetField& v) { c.SetColor(v.AsColor()); });
        f.Read("alignment", [&](const AssetField& v) {
            c.SetAlignment(v.AsNamed<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                                  {"UpperCenter", TextAnchor::UpperCenter},
                                                  {"UpperRight", TextAnchor::UpperRight},
                                                  {"MiddleLeft", TextAnchor::MiddleLeft},
                                                  {"MiddleCenter", TextAnchor::MiddleCenter},
                                                  {"MiddleRight", TextAnchor::MiddleRight},
                                                  {"LowerLeft", TextAnchor::LowerLeft},
                                                  {"LowerCenter", TextAnchor::LowerCenter},
                                                  {"LowerRight", TextAnchor::LowerRight}}));
        });
        f.Read("wordWrapping", [&](const AssetField& v) { c.SetEnableWordWrapping(v.AsBool()); });
        f.Read("raycastTarget", [&](const AssetField& v) { c.SetRaycastTarget(v.AsBool()); });
        f.Read("fontMaterial", [&](const AssetField& v) { c.SetFontMaterial(v.AsAsset<UiMaterial>()); });
    });
    // Registered without a reader, so content can put the component on an object but has no fields
    // to set on it here.
    AssetTypes::RegisterComponent<Animation>("Animation");
    // An animator without a controller in the content takes one from the code that drives it.
    AssetTypes::RegisterComponent<Animator>("Animator", [](Animator& c, AssetFields& f) {
        f.Read("controller", [&](const AssetField& v) { c.SetController(v.AsAsset<AnimatorController>()); });
        f.Read("speed", [&](const AssetField& v) { c.SetSpeed(v.AsFloat()); });
    });
    AssetTypes::RegisterComponent<TrailRenderer>("TrailRenderer", [](TrailRenderer& c, AssetFields& f) {
        // The trail's fields are independent of one another, and one left out keeps the value the
        // component was created with.
        f.Read("startWidth", [&](const AssetField& v) { c.SetStartWidth(v.AsFloat()); });
        f.Read("endWidth", [&](const AssetField& v) { c.SetEndWidth(v.AsFloat()); });
        f.Read("startColor", [&](const AssetField& v) { c.SetStartColor(v.AsColor()); });
        f.Read("endColor", [&](const AssetField& v) { c.SetEndColor(v.AsColor()); });
        f.Read("time", [&](const AssetField& v) { c.SetTime(v.AsFloat()); });
        f.Read("minVertexDistance", [&](const AssetField& v) { c.SetMinVertexDistance(v.AsFloat()); });
        f.Read("emitting", [&](const AssetField& v) { c.SetEmitting(v.AsBool()); });
        f.Read("tintColor", [&](const AssetField& v) { c.SetTintColor(v.AsColor()); });
        f.Read("sortingOrder", [&](const AssetField& v) { c.SetSortingOrder(v.AsInt()); });
    });
    AssetTypes::RegisterComponent<ParticleSystem>("ParticleSystem", [](ParticleSystem& c, AssetFields& f) {
        // These settings are plain members reached through a reference into the component, so they
        // are written directly and no setter runs. The reference has to be an auto&; a copy would
        // lose every value read below.
        auto& main = c.main();
        f.Read("duration", [&](const AssetField& v) { main.duration = v.AsFloat(); });
        f.Read("loop", [&](const AssetField& v) { main.loop = v.AsBool(); });
        f.Read("startLifetime", [&](const AssetField& v) { main.startLifetime = v.AsFloat(); });
        f.Read("startSpeed", [&](const AssetField& v) { main.startSpeed = v.AsFloat(); });
        f.Read("startSize", [&](const AssetField& v) { main.startSize = v.AsFloat(); });
        f.Read("startColor", [&](const AssetField& v) { main.startColor = v.AsColor(); });
        f.Read("gravityModifier", [&](const AssetField& v) { main.gravityModifier = v.AsFloat(); });
        f.Read("maxParticles", [&](const AssetField& v) { main.maxParticles = v.AsInt(); });
        f.Read("playOnAwake", [&](const AssetField& v) { main.playOnAwake = v.AsBool(); });
        f.Read("rateOverTime", [&](const AssetField& v) { c.emission().rateOverTime = v.AsFloat(); });
        // A single number becomes a burst added to those the emission already has, with the other
        // members fixed: 30 gives Burst{0, 30, 1, 0.01}. Reading the field adds to the list and
        // does not replace it.
        f.Read("burst", [&](const AssetField& v) { c.emission().bursts.push_back(ParticleSystem::Burst{0.0f, v.AsInt(), 1, 0.01f}); });
        f.Read("radius", [&](const AssetField& v) {
            // Giving a radius also chooses the circle as the shape, so content needs no separate
            // field for it. Without a radius the shape stays as it was.
            c.shape().shapeType = ParticleSystemShapeType::Circle;
            c.shape().radius = v.AsFloat();
        });
        f.Read("sprite", [&](const AssetField& v) { c.SetSprite(v.AsAsset<Sprite>()); });
        f.Read("sortingOrder", [&](const AssetField& v) { c.SetSortingOrder(v.AsInt()); });
    });
}

// Each data asset has a name for the content, a function that makes the empty object from the
// asset's name, and a reader that fills it. The making and the filling are separate, so a maker
// has no access to the fields and can use the name alone.
void RegisterData() {
    AssetTypes::RegisterData<UiMaterial>(
        "UiMaterial", [](const std::string& name) { return UiMaterial::Create(name); },
        [](UiMaterial& m, AssetFields& f) {
            f.Read("shader", [&](const AssetField& v) { m.shader = v.AsString(); });
            f.Read("tint", [&](const AssetField& v) { m.tint = v.AsColor(); });
            // The next three fields are kept together in the material's hsv part; "value" is the
            // brightness of that colour model, not a general value.
            f.Read("hueShift", [&](const AssetField& v) { m.hsv.hueShift = v.AsFloat(); });
            f.Read("saturation", [&](const AssetField& v) { m.hsv.saturation = v.AsFloat(); });
            f.Read("value", [&](const AssetField& v) { m.hsv.value = v.AsFloat(); });
            f.Read("flashColor", [&](const AssetField& v) { m.flashColor = v.AsColor(); });
            // Goes through SetFloat under the key kFlashAmount, unlike the plain members above, so
            // the amount is stored the same way as when code sets it by that key.
            f.Read("flashAmount", [&](const AssetField& v) { m.SetFloat(UiMaterial::kFlashAmount, v.AsFloat()); });
        });
    AssetTypes::RegisterData<FontAsset>(
        "Font",
        [](const std::string& name) {
            auto font = vx::MakeObject<FontAsset>();
            font->name = name;
            return font;
        },
        [](FontAsset& font, AssetFields& f) {
            // A font cannot do without its name and regular file, so both are required and fail
            // when left out. The bold file may be missing.
            font.fontName = f.Require("fontName").AsString();
            font.regularFile = f.Require("regularFile").AsString();
            f.Read("boldFile", [&](const AssetField& v) { font.boldFile = v.AsString(); });
            // Has to come last: it makes the font known, and by then the name and the files must
            // be filled in. If a required field fails, this is not reached and no half-read font
            // is registered.
            font.Register();
        });
    // The clip takes its name in the constructor, where the assets below it with a name member
    // have it assigned after they are made.
    AssetTypes::RegisterData<AnimationClip>(
        "AnimationClip", [](const std::string& name) { return vx::MakeObject<AnimationClip>(name); }, &ReadClip);
    // The maker ignores the asset's name, as the controller is constructed without one. All of its
    // contents come from ReadController.
    AssetTypes::RegisterData<AnimatorController>(
        "AnimatorController", [](const std::string&) { return vx::MakeObject<AnimatorController>(); }, &ReadController);
    AssetTypes::RegisterData<TextAsset>(
        "TextAsset",
        [](const std::string& name) {
            auto asset = vx::MakeObject<TextAsset>();
            asset->name = name;
            return asset;
        },
        [](TextAsset& asset, AssetFields& f) { f.Read("text", [&](const AssetField& v) { asset.text = v.AsString(); }); });
    AssetTypes::RegisterData<StyleSheet>(
        "StyleSheet",
        [](const std::string& name) {
            auto sheet = vx::MakeObject<StyleSheet>();
            sheet->name = name;
            return sheet;
        },
        [](StyleSheet& sheet, AssetFields& f) {
            f.Read("styles", [&](const AssetField& v) {
                for (const AssetField& item : v.Items()) {
                    AssetFields style = item.AsFields();
                    // Each style is filled in a local and added when complete, so an item that
                    // fails does not leave a partial style in the sheet. The order in the content
                    // is kept, and names are not compared here, so a repeated name gives two
                    // entries.
                    StyleSheet::Style read;
                    read.name = style.Require("name").AsString();
                    // Both tags are optional, so a style may have just an opening or a closing
                    // part, or neither.
                    style.Read("opening", [&](const AssetField& o) { read.opening = o.AsString(); });
                    style.Read("closing", [&](const AssetField& c) { read.closing = c.AsString(); });
                    sheet.styles.push_back(std::move(read));
                }
            });
        });
}

} // namespace

// The one function here that other code can call. Registration happens by this call and not by
// static objects, so it has to run before content that uses any of these names is read.
void RegisterEngineAssetTypes() {
    RegisterComponents();
    RegisterData();
}

} // namespace Engine
