#pragma once
// The asset bundles of the game: one registry entry per bundle name for the life of the run,
// single assets loaded at once or as routines, the appliers that load art into what is already on
// screen, the race bundles held for a match, and the scene-change policy that decides which bundles
// are held (open, each asset kept once made). Bundle files live in the streaming-assets folder's "AssetBundles"; only
// shipped bundle names open a file. Main thread only.

#include "assets/bundles/AssetQuery.h"
#include "assets/bundles/CachedBundle.h"
#include "assets/bundles/MultipleAsyncLoadingParams.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/Delegate.h"
#include "base/types/Event.h"
#include "base/types/Object.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Debug.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexlings::Models {
class Composition;
}

namespace Vexlings::Game::Utils {

class AssetBundlesCache;

namespace bundle_detail {
template <class T> struct RefElement { using Type = void; };
template <class T> struct RefElement<vx::ObjectRef<T>> { using Type = T; };
// The name of an engine object for log lines ("null" for none).
std::string Describe(const vx::Object* object);
template <class T>
std::string DescribeValue(const T& value) {
    if constexpr (requires { value.get(); }) return Describe(value.get());
    else return vx::ShortTypeName(typeid(T));
}
void InvokeCompletion(const vx::Delegate<void()>& onComplete);
} // namespace bundle_detail

class AssetBundleManager {
public:
    template <class T>
    using TypedCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<T>>;
    template <class T>
    using AssetRoutine = std::shared_ptr<Coroutines::Coroutine<AssetQuery, vx::ObjectRef<T>>>;
    template <class T>
    using AssetsRoutine = std::shared_ptr<Coroutines::Coroutine<MultipleAsyncLoadingParams, std::vector<vx::ObjectRef<T>>>>;
    using Action = vx::Delegate<void()>;
    using FailureAction = vx::Delegate<void(std::string, std::exception_ptr)>;

    AssetBundleManager() = delete;

    // The file of a bundle: <streaming-assets folder> + "/AssetBundles/" + the bundle name.
    static std::string GetBundlePathOnDisk(std::string_view bundleName);
    // The lower-case full paths of the bundle's assets (the bundle opened when needed).
    static std::vector<std::string> GetAllAssetNames(const std::string& bundleName);

    // Puts `asset` into bundle `bundleName` under `assetPath`, beside what the bundle's file holds
    // (the built-in templates of code); the entry is made when missing.
    static void AddAsset(const std::string& bundleName, const std::string& assetPath, vx::ObjectRef<vx::Object> asset);
    // Puts the template that `build` makes into the bundle under `assetPath` unless the bundle's file
    // already has one there: shipped content wins over the built-in template of code.
    static void AddTemplateUnlessShipped(const std::string& bundleName, const std::string& assetPath,
                                         const std::function<vx::ObjectRef<vx::Object>()>& build);

    static void EnsureAssetBundleIsFullyLoaded(const std::string& bundleName);
    // Nothing for a bundle never asked for, or one that is open but not fully loaded.
    static void EnsureAssetBundleIsUnloaded(const std::string& bundleName);
    static bool IsFullyLoaded(std::string_view bundleName);
    // The seven bundles held for the whole run, fully loaded in list order by the asset database's
    // full initialisation.
    static void FullyLoadAlwaysOnBundles();
    static const std::vector<std::string>& AlwaysOnBundles();
    // The scene bundles and the scenes in which each is held fully loaded, in the order the
    // policy visits them.
    static const std::vector<std::pair<std::string, Scene>>& BundlePreloadScenes();

    // Holds the skin bundle ("skin_" + race + "_" + skin) and then the race bundle ("race_" + race)
    // of a match side, both in lower case, until the next scene change outside a replay. The skin
    // is the cached skin of the composition (a missing one fails as the cache fails).
    static void EnsureRaceAssetsAreFullyLoaded(const Models::Composition& composition);
    // The race bundles held for the current match, in the order they were loaded.
    static const std::vector<std::string>& CurrentlyFullyLoadedRaceBundles();

    // Run once per scene change, after the old scene is unloaded: releases the scene bundles the
    // active scene does not use, then (unless a replay is shown) the race bundles of the last match
    // from the last to the first, keeping the generic ones, then fully loads the scene bundles the
    // active scene uses. The always-on bundles are never touched.
    static void PerformAssetsUnloadingAndPreloading();

    // The asset of class T at `assetPath` in bundle `bundleName`. A bundle that cannot be opened
    // throws FileNotFoundException whatever `throwIfNotFound` says; a missing asset, or one of
    // another class, is none, or an ElementNotFoundException when `throwIfNotFound`. `caller` is the
    // object on whose behalf the asset is loaded; it never changes the result.
    template <class T>
    static vx::ObjectRef<T> Load(std::string_view bundleName, std::string_view assetPath, const vx::Object* caller,
                                 bool throwIfNotFound) {
        return Entry(bundleName)->template Get<T>(assetPath, caller, throwIfNotFound);
    }
    // True when an asset of class T was loaded; `result` is none otherwise.
    template <class T>
    static bool TryLoad(std::string_view bundleName, std::string_view assetPath, vx::ObjectRef<T>& result,
                        const vx::Object* caller) {
        return Entry(bundleName)->template TryGet<T>(assetPath, result, caller);
    }

    // The asset loaded over the following frames as a started routine whose result is the asset (none
    // when missing); its failures reach `callbacks`, never the caller.
    template <class T>
    static AssetRoutine<T> LoadFromBundleAsync(std::string bundleName, std::string assetPath, const vx::Object* caller,
                                               TypedCallbacks<vx::ObjectRef<T>> callbacks) {
        return Coroutines::Async::Start(&LoadFromBundleQuery<T>,
                                        AssetQuery{std::move(bundleName), std::move(assetPath), vx::RefTo(const_cast<vx::Object*>(caller))},
                                        std::move(callbacks));
    }
    // The same with a handler made of the two actions (none when both are missing).
    template <class T>
    static AssetRoutine<T> LoadFromBundleAsync(std::string assetPath, const vx::Object* caller, std::string bundleName,
                                               vx::Delegate<void(vx::ObjectRef<T>)> assignment, FailureAction failureHandler) {
        TypedCallbacks<vx::ObjectRef<T>> callbacks;
        if (assignment || failureHandler)
            callbacks = std::make_shared<Battlefield::GUI::Callbacks<vx::ObjectRef<T>>>(std::move(assignment), std::move(failureHandler));
        return LoadFromBundleAsync<T>(std::move(bundleName), std::move(assetPath), caller, std::move(callbacks));
    }
    // Several assets of one bundle loaded one after the other, handed over index for index; a
    // single load that fails ends only that load and leaves its slot empty.
    template <class T>
    static AssetsRoutine<T> LoadFromBundleAsync(std::vector<std::string> assetPaths,
                                                vx::Delegate<void(std::vector<vx::ObjectRef<T>>)> assignment,
                                                std::vector<vx::ObjectRef<vx::Object>> callers, std::string bundleName,
                                                FailureAction failureHandler) {
        MultipleAsyncLoadingParams parameters(std::move(assetPaths), std::move(bundleName), std::move(callers));
        auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<std::vector<vx::ObjectRef<T>>>>(std::move(assignment),
                                                                                                      std::move(failureHandler));
        return Coroutines::Async::Start(&MultipleLoadFromBundle<T>, std::move(parameters), std::move(callbacks));
    }

    // The single-value applier: applies `resetedValue` at once with `resetFirst`, then, when the
    // asset has loaded, its conversion (or the asset itself) or `fallbackValue` when there is none;
    // a failed load is logged as a warning and applies `fallbackValue`. `onComplete` follows the
    // value. Nothing at all without an applier.
    template <class TLoaded, class TConverted>
    static void SetValue(std::type_identity_t<vx::Delegate<void(TConverted)>> valueApplier, std::string assetPath,
                         const vx::Object* caller, std::string assetBundleName, std::type_identity_t<TConverted> fallbackValue,
                         Action onComplete, bool resetFirst, std::type_identity_t<TConverted> resetedValue,
                         std::type_identity_t<std::function<TConverted(vx::ObjectRef<TLoaded>)>> conversionFunction) {
        if (!valueApplier) return;
        if (resetFirst) valueApplier(resetedValue);
        const std::string path = assetPath;
        const std::string bundle = assetBundleName;
        LoadFromBundleAsync<TLoaded>(
            std::move(assetPath), caller, std::move(assetBundleName),
            vx::Delegate<void(vx::ObjectRef<TLoaded>)>([valueApplier, fallbackValue, onComplete,
                                                        conversionFunction](vx::ObjectRef<TLoaded> asset) {
                valueApplier(asset.alive() ? Convert<TLoaded, TConverted>(asset, conversionFunction) : fallbackValue);
                bundle_detail::InvokeCompletion(onComplete);
            }),
            FailureAction([valueApplier, fallbackValue, onComplete, path, bundle](std::string message, std::exception_ptr error) {
                Engine::Debug::LogWarning(vx::Format("Cannot load {0} properly from bundle ({1}): {2}. Exception: {3}", path,
                                                     bundle, message, vx::DescribeException(error)));
                valueApplier(fallbackValue);
                bundle_detail::InvokeCompletion(onComplete);
            }));
    }
    // The single-value applier without conversion: T is an object reference.
    template <class TLoaded>
    static void SetValue(std::type_identity_t<vx::Delegate<void(vx::ObjectRef<TLoaded>)>> valueApplier, std::string assetPath,
                         const vx::Object* caller, std::string assetBundleName, vx::ObjectRef<TLoaded> fallbackValue,
                         Action onComplete, bool resetFirst, vx::ObjectRef<TLoaded> resetedValue) {
        SetValue<TLoaded, vx::ObjectRef<TLoaded>>(std::move(valueApplier), std::move(assetPath), caller,
                                                  std::move(assetBundleName), std::move(fallbackValue), std::move(onComplete),
                                                  resetFirst, std::move(resetedValue), {});
    }

    // The target applier: each target is the caller of its own load and gets its loaded value (a
    // missing asset gives none, or the conversion of none); an error converting or applying one item
    // is logged and the next follows. Only a failure of the multiple load as a whole applies
    // `fallbackValue` to every target. `onComplete` follows once.
    template <class TTarget, class TLoaded, class TConverted>
    static void SetValue(std::type_identity_t<vx::Delegate<void(TTarget, TConverted)>> valueApplier, std::vector<TTarget> targets,
                         std::vector<std::string> assetPaths, std::string assetBundleName,
                         std::type_identity_t<std::function<TConverted(vx::ObjectRef<TLoaded>)>> conversionFunction,
                         std::type_identity_t<TConverted> fallbackValue, Action onComplete, bool resetFirst,
                         std::type_identity_t<TConverted> resetedValue) {
        if (!valueApplier) return;
        if (resetFirst)
            for (const auto& target : targets) valueApplier(target, resetedValue);
        std::vector<vx::ObjectRef<vx::Object>> callers;
        for (const auto& target : targets) callers.push_back(vx::ObjectRef<vx::Object>(target.get()));
        std::string joined;
        for (const auto& path : assetPaths) joined += (joined.empty() ? "" : ", ") + path;
        const std::string bundle = assetBundleName;
        LoadFromBundleAsync<TLoaded>(
            std::move(assetPaths),
            vx::Delegate<void(std::vector<vx::ObjectRef<TLoaded>>)>(
                [valueApplier, targets, conversionFunction, onComplete, bundle, joined](std::vector<vx::ObjectRef<TLoaded>> results) {
                    if (results.size() != targets.size()) {
                        Engine::Debug::LogError(vx::Format("Results loaded from bundle {0} are null ({1}).", bundle, joined));
                    } else {
                        for (std::size_t i = 0; i < targets.size(); ++i) {
                            try {
                                valueApplier(targets[i], Convert<TLoaded, TConverted>(results[i], conversionFunction));
                            } catch (...) {
                                Engine::Debug::LogError(vx::Format(
                                    "Cannot apply results loaded from bundle {0} (target: {1} | value: {2}). Details: {3}", bundle,
                                    bundle_detail::DescribeValue(targets[i]), bundle_detail::Describe(results[i].get()),
                                    vx::DescribeException(std::current_exception())));
                            }
                        }
                    }
                    bundle_detail::InvokeCompletion(onComplete);
                }),
            std::move(callers), std::move(assetBundleName),
            FailureAction([valueApplier, targets, fallbackValue, onComplete, bundle, joined](std::string message,
                                                                                           std::exception_ptr error) {
                Engine::Debug::LogWarning(vx::Format("Cannot load properly {0} from bundle ({1}): {2}. Exception: {3}", joined,
                                                     bundle, message, vx::DescribeException(error)));
                for (const auto& target : targets) valueApplier(target, fallbackValue);
                bundle_detail::InvokeCompletion(onComplete);
            }));
    }
    // One target and one path.
    template <class TTarget, class TLoaded, class TConverted>
    static void SetValue(std::type_identity_t<vx::Delegate<void(TTarget, TConverted)>> valueApplier, TTarget target,
                         std::string assetPath, std::string assetBundleName,
                         std::type_identity_t<std::function<TConverted(vx::ObjectRef<TLoaded>)>> conversionFunction,
                         std::type_identity_t<TConverted> fallbackValue, Action onComplete, bool resetFirst,
                         std::type_identity_t<TConverted> resetedValue) {
        SetValue<TTarget, TLoaded, TConverted>(std::move(valueApplier), std::vector<TTarget>{std::move(target)},
                                               std::vector<std::string>{std::move(assetPath)}, std::move(assetBundleName),
                                               std::move(conversionFunction), std::move(fallbackValue), std::move(onComplete),
                                               resetFirst, std::move(resetedValue));
    }
    // The target applier without conversion, for one target or several.
    template <class TTarget, class TLoaded>
    static void SetValue(std::type_identity_t<vx::Delegate<void(TTarget, vx::ObjectRef<TLoaded>)>> valueApplier, TTarget target,
                         std::string assetPath, std::string assetBundleName, vx::ObjectRef<TLoaded> fallbackValue,
                         Action onComplete, bool resetFirst, vx::ObjectRef<TLoaded> resetedValue) {
        SetValue<TTarget, TLoaded, vx::ObjectRef<TLoaded>>(std::move(valueApplier), std::move(target), std::move(assetPath),
                                                           std::move(assetBundleName), {}, std::move(fallbackValue),
                                                           std::move(onComplete), resetFirst, std::move(resetedValue));
    }
    template <class TTarget, class TLoaded>
    static void SetValue(std::type_identity_t<vx::Delegate<void(TTarget, vx::ObjectRef<TLoaded>)>> valueApplier,
                         std::vector<TTarget> targets, std::vector<std::string> assetPaths, std::string assetBundleName,
                         vx::ObjectRef<TLoaded> fallbackValue, Action onComplete, bool resetFirst,
                         vx::ObjectRef<TLoaded> resetedValue) {
        SetValue<TTarget, TLoaded, vx::ObjectRef<TLoaded>>(std::move(valueApplier), std::move(targets), std::move(assetPaths),
                                                           std::move(assetBundleName), {}, std::move(fallbackValue),
                                                           std::move(onComplete), resetFirst, std::move(resetedValue));
    }

    // Forgets every bundle and the race bundles of the match (a new run in the same process).
    static void ResetForNewRun();

private:
    static std::shared_ptr<CachedBundle> Entry(std::string_view bundleName);

    template <class TLoaded, class TConverted>
    static TConverted Convert(const vx::ObjectRef<TLoaded>& asset,
                              const std::function<TConverted(vx::ObjectRef<TLoaded>)>& conversionFunction) {
        if (conversionFunction) return conversionFunction(asset.alive() ? asset : vx::ObjectRef<TLoaded>());
        using Element = typename bundle_detail::RefElement<TConverted>::Type;
        if constexpr (!std::is_void_v<Element>) return vx::DynamicRefCast<Element>(asset.alive() ? asset : vx::ObjectRef<TLoaded>());
        else return TConverted{};
    }

    template <class T>
    static Coroutines::StepSequence<vx::ObjectRef<T>> LoadFromBundleQuery(AssetQuery query,
                                                                          TypedCallbacks<vx::ObjectRef<T>> callbacks) {
        auto loading = Entry(query.BundleName)->template GetAsync<T>(query, callbacks);
        co_yield loading;
        if (auto asset = loading->Result()) co_yield asset;
    }

    template <class T>
    static Coroutines::StepSequence<std::vector<vx::ObjectRef<T>>> MultipleLoadFromBundle(
        MultipleAsyncLoadingParams parameters, TypedCallbacks<std::vector<vx::ObjectRef<T>>>) {
        std::vector<vx::ObjectRef<T>> results(parameters.AssetPaths.size());
        for (std::size_t i = 0; i < parameters.AssetPaths.size(); ++i) {
            auto single = LoadFromBundleAsync<T>(parameters.BundleName, parameters.AssetPaths[i], parameters.Callers[i].get(),
                                                 TypedCallbacks<vx::ObjectRef<T>>());
            try {
                co_yield single;
                results[i] = single->Result();
            } catch (...) {
                // The routine framework has logged the failure; the slot stays empty.
            }
        }
        co_yield results;
    }
};

} // namespace Vexlings::Game::Utils
