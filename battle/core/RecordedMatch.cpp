/*
 * Loads a stored match record from a file or text, checks it, plays it as a battle and reports how
 * that battle goes. A record passes through RecordCheck, which needs no static data, while the
 * look-up of its ids in the static data is a separate call that needs the cache loaded. Start
 * makes the record the current match setup before it loads the battlefield. After that the state
 * is polled: a listener component added to the battle's object by the first poll that needs it
 * remembers the end and any error, and one static slot shared by Start and the polls refers to it.
 */
#include "battle/core/RecordedMatch.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/TurnDetails.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "models/fortress/BuildingElement.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/Exception.h"
#include "base/io/FileDescriptor.h"
#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <any>
#include <optional>
#include <set>
#include <utility>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// LinesToTheEnd looks for this text anywhere in a line. The space at its end is part of the match,
// so a line that stops at the full stop is not taken for the closing one.
constexpr const char* kClosingLine = "MATCH ENDED. ";

// Hears the battle controller's GameEnded, which comes a moment after the match ended, and its
// status machine entering Error (the status it starts in, before it has entered any).
class GameEndedListener final : public Engine::ComponentBase<GameEndedListener> {
public:
    // Stays true once set. The next battle starts from false because it gets a listener of its
    // own.
    bool heard = false;
    // Kept after the status moves on, so an error entered and left between two polls is still
    // reported.
    bool enteredError = false;
    // A status other than the first one was seen: being in Error after it is an error.
    bool leftFirstStatus = false;
    void Hear() { heard = true; }
};

// The reference is taken by value because a coroutine keeps its own copy of such a parameter. The
// listener may be gone by the time the routine runs, hence the test before it is written to.
Utils::Coroutines::StepSequence<bool> HearError(vx::ObjectRef<GameEndedListener> listener) {
    if (listener.alive()) listener->enteredError = true;
    co_yield true;
}

// The slot is returned by reference so that callers can replace what it holds: Start empties it
// and ListenerOf fills it.
vx::ObjectRef<GameEndedListener>& Listener() {
    static vx::ObjectRef<GameEndedListener> listener;
    return listener;
}

} // namespace

namespace {

// The file's bytes when it is a regular file of at most `most` bytes. Opened without blocking, so
// that a named pipe is refused instead of waited on.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t most) {
    const vx::FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!descriptor.IsOpen())
        throw vx::IOException(vx::Format("The file cannot be opened: {0}", std::strerror(errno)));
    struct stat info {};
    // The open descriptor is examined, not the path, so the answer concerns the very file that is
    // read below even if the path is given to another file meanwhile.
    if (::fstat(descriptor.Get(), &info) != 0 || !S_ISREG(info.st_mode)) throw vx::IOException("It is not a regular file");
    // Refuses an oversized file before anything is read. A file of exactly the limit passes.
    if (static_cast<std::uint64_t>(info.st_size) > most)
        throw vx::IOException(vx::Format("It holds {0} bytes, more than the {1} a recorded match may", info.st_size, most));
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ::ssize_t n = ::read(descriptor.Get(), buffer, sizeof buffer);
        // A signal can interrupt a read before it delivers anything. That is no failure, so this
        // test must come before the one that throws.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw vx::IOException(vx::Format("It cannot be read: {0}", std::strerror(errno)));
        if (n == 0) break;
        // A file that grows while it is read is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(n) > most)
            throw vx::IOException(vx::Format("It holds more than the {0} bytes a recorded match may", most));
        // Reached only while the total stays within the limit, so the string never outgrows it.
        // With a limit of 100000 and a first read of 65536 bytes, 34464 more are accepted and
        // 34465 are refused.
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// What is wrong with a record, as a text naming the field; none when nothing is.
class RecordCheck {
public:
    // Reports the first problem only. The early returns protect the dereferences further down, and
    // since the result is kept in a member, each record needs a fresh RecordCheck.
    std::optional<std::string> Problem(const Models::Match& record) {
        if (!record.LeftPlayer || !record.RightPlayer) return "not both players";
        if (!record.LeftComposition || !record.RightComposition) return "not both compositions";
        if (record.AttacksPerformed.empty()) return "no performed attacks";
        for (std::size_t i = 0; i < record.AttacksPerformed.size() && !_problem; ++i)
            CheckAttack(record, record.AttacksPerformed[i], vx::Format("AttacksPerformed[{0}]", i));
        // These run even when an attack has failed already; Fail then keeps the attack's problem.
        CheckComposition(*record.LeftComposition, "LeftComposition");
        CheckComposition(*record.RightComposition, "RightComposition");
        return _problem;
    }

private:
    void Fail(std::string problem) {
        // The first problem wins, so a check may carry on after a failure without replacing the
        // text that will be reported.
        if (!_problem) _problem = std::move(problem);
    }

    // Refuses NaN and both infinities. Finite values of any size pass.
    void Finite(float value, const std::string& field) {
        if (!std::isfinite(value)) Fail(vx::Format("{0} is not a finite number ({1})", field, vx::Format("{0}", value)));
    }

    void CheckAttack(const Models::Match& record, const Models::Attack& attack, const std::string& field) {
        if (!vx::IsDefined(attack.Type))
            return Fail(vx::Format("{0}.Type {1} is not an attack type", field, static_cast<int>(attack.Type)));
        if (attack.AttackingPlayerId != record.LeftPlayerId && attack.AttackingPlayerId != record.RightPlayerId)
            return Fail(vx::Format("{0}.AttackingPlayerId {1} is not a player of the match ({2} or {3})", field,
                                   attack.AttackingPlayerId, record.LeftPlayerId, record.RightPlayerId));
        if (attack.Turn < 1) return Fail(vx::Format("{0}.Turn {1} is no turn: turns count from 1", field, attack.Turn));
        // The animal matters to a shot only; attacks of other types may carry any value here.
        if (attack.Type == Models::AttackType::Shoot && !vx::IsDefined(attack.ShootingAnimal))
            Fail(vx::Format("{0}.ShootingAnimal {1} is not an animal type", field, static_cast<int>(attack.ShootingAnimal)));
    }

    void CheckComposition(const Models::Composition& composition, const std::string& field) {
        // Only the animal types are checked here. Whether the weapon ids exist is settled by
        // CheckAgainstStaticData.
        if (composition.WeaponsIds)
            for (const auto& [animal, weapon] : *composition.WeaponsIds)
                if (!vx::IsDefined(animal))
                    Fail(vx::Format("{0}.WeaponsIds names animal type {1}, which is none", field, static_cast<int>(animal)));
        // A composition without a fortress is accepted, as is a fortress without elements below.
        if (!composition.Fortress) return;
        const Models::FortressFull& fortress = *composition.Fortress;
        const std::string name = field + ".Fortress";
        Finite(fortress.Value, name + ".Value");
        Finite(fortress.TotalDurability, name + ".TotalDurability");
        Finite(fortress.AverageFireResistance, name + ".AverageFireResistance");
        Finite(fortress.AverageElectricResistance, name + ".AverageElectricResistance");
        Finite(fortress.AverageExplosionResistance, name + ".AverageExplosionResistance");
        Finite(fortress.OvercrowdedRatio, name + ".OvercrowdedRatio");
        if (!fortress.Elements) return;
        // The ids first, so that a joint may link an element that comes after it.
        std::set<std::int32_t> ids;
        // A duplicate id ends the collection with the set incomplete. CheckElements then does
        // nothing, because its loop stops at a known problem too, so no link is judged against a
        // partial set.
        CollectIds(*fortress.Elements, name + ".Elements", ids);
        CheckElements(*fortress.Elements, name + ".Elements", ids);
    }

    void CollectIds(const std::vector<Models::BuildingElement>& elements, const std::string& field, std::set<std::int32_t>& ids) {
        for (std::size_t i = 0; i < elements.size() && !_problem; ++i) {
            const Models::BuildingElement& element = elements[i];
            const std::string name = vx::Format("{0}[{1}]", field, i);
            // One set serves all nesting levels, so an id must be unique in the whole fortress:
            // children of two different parents may not share one either.
            if (!ids.insert(element.Id()).second) return Fail(vx::Format("{0}.Id {1} is the id of another element", name, element.Id()));
            if (element.Elements) CollectIds(*element.Elements, name + ".Elements", ids);
        }
    }

    // Walks the same tree as CollectIds, now with every id known. For a joint, link 1203 gives
    // 1203 / 100 = 12, so an element with id 12 must exist and must not be the joint itself. Link
    // 57 gives 0 and passes only if another element has id 0, while link -5 is not looked up at
    // all.
    void CheckElements(const std::vector<Models::BuildingElement>& elements, const std::string& field,
                       const std::set<std::int32_t>& ids) {
        for (std::size_t i = 0; i < elements.size() && !_problem; ++i) {
            const Models::BuildingElement& element = elements[i];
            // The path grows with each level, so a fault in the first child of the third element
            // reads LeftComposition.Fortress.Elements[2].Elements[0].OffsetX.
            const std::string name = vx::Format("{0}[{1}]", field, i);
            if (!vx::IsDefined(element.Type))
                return Fail(vx::Format("{0}.Type {1} is not an element type", name, static_cast<int>(element.Type)));
            Finite(element.OffsetX, name + ".OffsetX");
            Finite(element.OffsetY, name + ".OffsetY");
            Finite(element.RotationZ, name + ".RotationZ");
            Finite(element.CustomParameter, name + ".CustomParameter");
            if (element.Type == Models::BuildingElementType::Animal &&
                !vx::IsDefined(static_cast<Models::AnimalType>(element.ElementId)))
                Fail(vx::Format("{0}.ElementId {1} is not an animal type", name, element.ElementId));
            // A joint's link names an element of the design as its id times 100 (plus a child's
            // number); none for 0 or less.
            if (element.Type == Models::BuildingElementType::Joint)
                for (const auto& [link, body] : {std::pair{"LinkedBodyA", element.LinkedBodyA}, std::pair{"LinkedBodyB", element.LinkedBodyB}})
                    if (const std::int32_t linked = body / 100; body > 0 && (linked == element.Id() || !ids.contains(linked)))
                        Fail(vx::Format("{0}.{1} {2} links no other element of the fortress", name, link, body));
            if (element.Elements) CheckElements(*element.Elements, name + ".Elements", ids);
        }
    }

    // Also the stop signal for the loops over attacks and elements, which end once it is set.
    std::optional<std::string> _problem;
};

} // namespace

std::shared_ptr<Models::Match> RecordedMatch::Read(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadRegularFile(file, kMaxFileBytes);
    } catch (...) {
        // The original exception travels along as the cause, so the reason found by
        // ReadRegularFile is not lost.
        throw vx::InvalidOperationException(vx::Format("The recorded match {0} could not be read", file.string()),
                                            std::current_exception());
    }
    // Outside the try block, so that an error from Parse, which names the record already, is not
    // wrapped a second time.
    return Parse(text, file.string());
}

std::shared_ptr<Models::Match> RecordedMatch::Parse(std::string_view text, const std::string& name) {
    std::shared_ptr<Models::Match> record;
    try {
        record = Models::Extensions::ParseJson<std::shared_ptr<Models::Match>>(text);
    } catch (...) {
        throw vx::InvalidOperationException(vx::Format("The recorded match {0} could not be read", name), std::current_exception());
    }
    // Parsing can succeed and still yield no record. This has to be caught before the check
    // dereferences it.
    if (!record) throw vx::InvalidOperationException(vx::Format("The recorded match {0} holds no match record", name));
    if (const auto problem = RecordCheck().Problem(*record))
        throw vx::InvalidOperationException(vx::Format("The recorded match {0} holds {1}", name, *problem));
    return record;
}

// Throws at the first id that is not found. Absent compositions, races, skins, weapons and
// fortresses are passed over.
void RecordedMatch::CheckAgainstStaticData(const Models::Match& record, const std::string& name) {
    if (!Models::Caching::Cache::IsInitialized()) throw vx::InvalidOperationException("The static data are not loaded");
    const Models::Caching::Cache& cache = Models::Caching::Cache::Manager();
    // Builds the exception and returns it; the callers do the throwing.
    const auto missing = [&name](const std::string& field, const char* kind, std::int32_t id) {
        return vx::InvalidOperationException(
            vx::Format("The recorded match {0} names {1} {2} ({3}), which the static data do not hold", name, kind, id, field));
    };
    // A lambda cannot call itself by name, so it receives itself as the first argument. The return
    // type is written out because it could not be deduced at the recursive call.
    const auto elements = [&](const auto& self, const std::vector<Models::BuildingElement>& list, const std::string& field) -> void {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Models::BuildingElement& element = list[i];
            const std::string at = vx::Format("{0}[{1}].ElementId", field, i);
            // Only blocks and joints are looked up. Animals use the fixed animal types, which
            // RecordCheck tests.
            if (element.Type == Models::BuildingElementType::Block && !cache.Get<Models::Block>(element.ElementId, false))
                throw missing(at, "block", element.ElementId);
            if (element.Type == Models::BuildingElementType::Joint && !cache.Get<Models::Joint>(element.ElementId, false))
                throw missing(at, "joint", element.ElementId);
            if (element.Elements) self(self, *element.Elements, vx::Format("{0}[{1}].Elements", field, i));
        }
    };
    for (const auto& [composition, field] : {std::pair{record.LeftComposition.get(), "LeftComposition"},
                                             std::pair{record.RightComposition.get(), "RightComposition"}}) {
        if (composition == nullptr) continue;
        const std::string side = field;
        if (composition->RaceId && !cache.Get<Models::Race>(*composition->RaceId, false))
            throw missing(side + ".RaceId", "race", *composition->RaceId);
        if (composition->SkinId && !cache.Get<Models::Skin>(*composition->SkinId, false))
            throw missing(side + ".SkinId", "skin", *composition->SkinId);
        if (composition->WeaponsIds)
            for (const auto& [animal, weapon] : *composition->WeaponsIds)
                if (!cache.Get<Models::Weapon>(weapon, false))
                    throw missing(vx::Format("{0}.WeaponsIds[{1}]", side, animal), "weapon", weapon);
        if (composition->Fortress && composition->Fortress->Elements)
            elements(elements, *composition->Fortress->Elements, side + ".Fortress.Elements");
    }
}

// The given record keeps its own opponent type. Start does not do this by itself, so a caller who
// wants it passes the copy on.
std::shared_ptr<Models::Match> RecordedMatch::PlayedHere(const Models::Match& record) {
    auto copy = std::make_shared<Models::Match>(record);
    copy->OpponentType = Models::OpponentType::LocalHuman;
    return copy;
}

std::shared_ptr<Utils::MatchLogger> RecordedMatch::Start(std::shared_ptr<Models::Match> record) {
    if (!record) throw vx::ArgumentNullException("record");
    // Must come before the next statement, which moves the record away and leaves the pointer
    // empty.
    auto log = Utils::MatchLogger::StartMatchLog(record->Id());
    ApiProxy::MatchSetup::SetCurrent(std::make_shared<ApiProxy::MatchSetup>(std::move(record)));
    // Forgets the previous battle's listener. Its flags would otherwise answer for the new battle
    // for as long as that listener lives.
    Listener() = {};
    // Through the game's scene change, so that the change is announced: the scene-unload handlers
    // then know the scene coming (bundle preloading, persistent services) instead of finding none.
    // A battlefield already there is loaded again, for a new match.
    Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
    return log;
}

namespace {

// The listener of the current battle, added at the first look.
GameEndedListener* ListenerOf(Match& match) {
    auto& listener = Listener();
    // True both for an empty slot and for a listener destroyed since, so a newly loaded battle
    // gets a new listener without further bookkeeping.
    if (!listener.alive()) {
        listener = match.gameObjectPtr()->AddComponent<GameEndedListener>();
        match.GameEnded.Subscribe(VX_BIND(listener.get(), &GameEndedListener::Hear));
        // The routine holds its own reference instead of reading the slot when it runs, so a
        // routine of an earlier battle can mark only its own listener.
        const vx::ObjectRef<GameEndedListener> heard = listener;
        match.Status()->RegisterEvent(MatchStatuses::Error,
                                      MatchStatus::StatusRoutineMethod([heard](std::any, std::shared_ptr<GUI::Callbacks<bool>>) {
                                          return HearError(heard);
                                      }));
    }
    // Sampled at each look, so it depends on regular polling: a status that comes and goes between
    // two polls is not noticed here.
    if (match.Status()->Current() != MatchStatuses::Error) listener->leftFirstStatus = true;
    return listener.get();
}

} // namespace

// Not a plain query: the first call during a battle also adds the listener, and polling early lets
// it hear more.
bool RecordedMatch::IsInError() {
    if (!Match::IsCurrentlyInstanced()) return false;
    Match& match = *Match::Singleton();
    const GameEndedListener* listener = ListenerOf(match);
    // Without the routine's flag, polls that see Error, then another status, then Error again
    // answer false, false, true. The flag covers errors that no poll saw.
    return listener->enteredError || (listener->leftFirstStatus && match.Status()->Current() == MatchStatuses::Error);
}

bool RecordedMatch::IsOver() {
    if (!Match::IsCurrentlyInstanced()) return false;
    Match* match = Match::Singleton();
    // The listener is asked for only once the match has ended. If nothing polled IsInError before,
    // it is added at that moment, and GameEnded must still be to come for this to turn true.
    return match->IsGameEnded() && ListenerOf(*match)->heard;
}

// May be called while the battle runs and then gives the figures so far. Without a battle the
// outcome keeps its default values.
RecordedMatch::Outcome RecordedMatch::CurrentOutcome() {
    Outcome outcome;
    if (!Match::IsCurrentlyInstanced()) return outcome;
    const Match& match = *Match::Singleton();
    // Can be true a little before IsOver is, which waits for GameEnded as well.
    outcome.Ended = match.IsGameEnded();
    outcome.Turns = match.PlayedTurns().size();
    outcome.TotalDamage = match.TotalDamage();
    // A battle that failed while it loaded may have no sides.
    vx::ObjectRef<Opponent> left, right;
    for (const auto& side : match.Sides()) {
        if (!side.alive()) continue;
        (side->Side == Models::ScreenSide::LeftSide ? left : right) = side;
    }
    // Empty turns add no damage, though they do count in Turns, which is the size of the list.
    for (const auto& turn : match.PlayedTurns()) {
        if (!turn) continue;
        if (left.alive()) outcome.LeftDamageReceived += turn->GetDamageReceived(left).TotalAmount();
        if (right.alive()) outcome.RightDamageReceived += turn->GetDamageReceived(right).TotalAmount();
    }
    // Without a winner, both winner fields keep their defaults.
    if (const auto winner = match.Winner(); winner.alive()) {
        outcome.Winner = winner->Side;
        outcome.WinnerName = winner->PlayerInfo ? winner->PlayerInfo->Name().value_or(std::string()) : std::string();
    }
    return outcome;
}

// Cuts after the first closing line and keeps that line: with five lines and the closing one at
// index 2, three are returned. Without a closing line all of them come back.
std::vector<std::string> RecordedMatch::LinesToTheEnd(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(kClosingLine) != std::string::npos) return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i + 1)};
    return lines;
}

} // namespace Vexlings::Game::Battlefield::Core
