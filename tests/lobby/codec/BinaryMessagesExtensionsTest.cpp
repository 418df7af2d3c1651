// The binary frame: every one of the 28 types written and read back field by field, the worked
// frames, the failures of a frame that is cut short, carries a type without mapping or a text
// longer than what is left, and the codec's other entry points.

#include "lobby/codec/BinaryMessagesExtensions.h"

#include "lobby/codec/BinaryMessageExtensions.h"
#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"
#include "lobby/messages/AckMessage.h"
#include "lobby/messages/BattlefieldStatusMessage.h"
#include "lobby/messages/DisqualifiedMessage.h"
#include "lobby/messages/EmptyMessage.h"
#include "lobby/messages/FriendshipAcceptedMessage.h"
#include "lobby/messages/IdListMessage.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/messages/IngameChatMessage.h"
#include "lobby/messages/InvitationMessage.h"
#include "lobby/messages/JsonDataMessage.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "lobby/messages/RandomMatchInvitationMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "lobby/messages/StringMessage.h"
#include "lobby/messages/VocalMessage.h"
#include "models/match/RandomMatchInvitation.h"
#include "models/player/PlayerStatusUpdate.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <new>
#include <sstream>
#include <string>
#include <vector>

// The largest allocation a watched stretch of this thread makes: the decoder must not allocate
// what a frame's length prefix claims before it knows the bytes are there.
namespace {
// Both variables are per thread, so allocations made by other threads during a watched stretch do
// not count. The flag starts as false, which leaves allocations outside the watched stretches
// unrecorded.
thread_local bool t_watching = false;
// Holds the largest single request in bytes, not a running sum. A test sets it to 0 before each
// watched stretch, or the peak of the previous stretch would carry over.
thread_local std::size_t t_largest = 0;
} // namespace

// Replacements of the global allocation functions, kept out of line: the compiler would otherwise
// pair each inlined free with the library's own operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // The size is recorded before the memory is requested, so even a huge request that then fails
    // would be seen.
    if (t_watching && size > t_largest) t_largest = size;
    // A request for 0 bytes becomes 1, because malloc(0) may return null while operator new has to
    // return a valid pointer or throw.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The non-throwing form needs its own replacement to be watched as well, and it reports failure by
// returning null. The array forms need none, since their standard versions forward to these.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_watching && size > t_largest) t_largest = size;
    return std::malloc(size == 0 ? 1 : size);
}
// Memory now comes from malloc, so each matching form of delete has to hand it to free. Replacing
// new alone could pair malloc with a different deallocator.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessagesExtensions;
using Messages::BinaryMessageType;
using Messages::IBinaryMessage;
using Bytes = std::vector<std::uint8_t>;
using Vexlings::ClientAvailability;
using Vexlings::PlayerStatus;

// Local dates need a zone that is not UTC; a rule of its own needs no zone files.
class LocalZone {
public:
    // Switches the process to a zone one hour ahead of UTC, two in summer, whose clocks change on
    // the last Sundays of March and October. In this notation the sign is reversed, so -1 means
    // east of UTC. The tzset call makes the C library take up the new value.
    LocalZone() {
        // The old value is copied into a string at once, because the pointer from getenv may stop
        // being valid when setenv replaces the variable.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    // Puts the environment back so that later tests in the same process see the zone they started
    // with. A variable that was not set before is removed, not left as an empty text.
    ~LocalZone() {
        if (_old) ::setenv("TZ", _old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at construction, which is a different state from TZ set to an
    // empty text.
    std::optional<std::string> _old;
};

// Encodes, decodes and encodes again. Comparing the two frames catches a field the decoder drops
// or alters even if the calling case forgets to check it. What it cannot catch is a field that is
// never written, since both frames then lack it equally.
std::shared_ptr<IBinaryMessage> RoundTrip(const IBinaryMessage& message) {
    const Bytes frame = BinaryMessagesExtensions::ToBytes(&message);
    auto decoded = BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(frame));
    EXPECT_EQ(BinaryMessagesExtensions::ToBytes(decoded.get()), frame) << "written back the same";
    return decoded;
}

// Adds two checks to RoundTrip: the type number survives, and the decoder built the concrete class
// T for it. The second matters because several types share a class, so the number alone does not
// show which class was created.
template <class T>
std::shared_ptr<T> RoundTripAs(const IBinaryMessage& message) {
    auto decoded = RoundTrip(message);
    EXPECT_EQ(decoded->MessageType(), message.MessageType());
    auto typed = std::dynamic_pointer_cast<T>(decoded);
    EXPECT_NE(typed, nullptr) << "decoded as " << typeid(*decoded).name();
    return typed;
}

// Ticks and kind are compared separately, because a date that came back with the right ticks but
// as another kind would denote a different moment.
void ExpectSameDate(const vx::DateTime& read, const vx::DateTime& written) {
    EXPECT_EQ(read.Ticks(), written.Ticks());
    EXPECT_EQ(read.Kind(), written.Kind());
}

TEST(BinaryMessagesExtensionsTest, EveryTypeRoundTripsFieldByField) {
    // Has to exist before the dates are used and last until the end of the test, since both
    // encoding and decoding a local date may consult the zone.
    const LocalZone zone;
    // On this day the clocks of the test zone go forward at 01:00 UTC, so this moment lies half an
    // hour after the change. A codec that wrongly passed a UTC date through local time would be
    // likely to show it here.
    const vx::DateTime utc(2026, 3, 29, 1, 30, 0, vx::DateTimeKind::Utc);
    const vx::DateTime unspecified(2025, 12, 31, 23, 59, 59, vx::DateTimeKind::Unspecified);
    // A July date falls in summer time, where the zone is two hours ahead of UTC and not one.
    const vx::DateTime local(2026, 7, 14, 18, 5, 3, vx::DateTimeKind::Local);
    // The length prefix holds seven bits per byte: up to 127 fits in one byte, up to 16383 in two,
    // and 70000 takes three. The 200-character text below covers the two-byte prefix.
    const std::string longText(70000, 'x');
    const std::string text200(200, 'y');

    // Check receives the type as an argument, so a case whose class serves several types builds
    // its message with the type listed beside it and the two cannot drift apart.
    struct Case {
        const char* Name;
        BinaryMessageType Type;
        std::function<void(BinaryMessageType)> Check;
    };
    // The values are picked to expose narrow or wrongly signed fields: negative ids, numbers
    // beyond 16 or 32 bits, and 255 for single bytes. The lambdas capture the dates and texts
    // above by reference, so they may run only inside this test.
    const std::vector<Case> cases = {
        {"invitation, UTC date", BinaryMessageType::MatchInvitation,
         [&](BinaryMessageType type) {
             Messages::InvitationMessage sent(type, 31, utc, Vexlings::Models::MatchInvitationStatus::FriendReject,
                                              Vexlings::ClientType::Android_Arm_64, Vexlings::Models::MatchType::Battle);
             auto read = RoundTripAs<Messages::InvitationMessage>(sent);
             EXPECT_EQ(read->PlayerId, 31);
             ExpectSameDate(read->LastAckTime, utc);
             EXPECT_EQ(read->Status, Vexlings::Models::MatchInvitationStatus::FriendReject);
             EXPECT_EQ(read->Platform, Vexlings::ClientType::Android_Arm_64);
             EXPECT_EQ(read->MatchType, Vexlings::Models::MatchType::Battle);
         }},
        {"handshake", BinaryMessageType::MatchmakingAck,
         [&](BinaryMessageType) {
             // Minus nine billion does not fit in 32 bits, so a handshake id cut to an int or read
             // without its sign would come back different.
             auto read = RoundTripAs<Messages::AckMessage>(
                 Messages::AckMessage(-9'000'000'000LL, Vexlings::Models::MatchmakingType::Ranked));
             EXPECT_EQ(read->HandshakeId, -9'000'000'000LL);
             EXPECT_EQ(read->MatchType, Vexlings::Models::MatchmakingType::Ranked);
         }},
        {"declined invitation, local date", BinaryMessageType::MatchInvitationDeclined,
         [&](BinaryMessageType type) {
             Messages::InvitationMessage sent(type, 8, local, Vexlings::Models::MatchInvitationStatus::None,
                                              Vexlings::ClientType::PC, Vexlings::Models::MatchType::Brawl);
             auto read = RoundTripAs<Messages::InvitationMessage>(sent);
             ExpectSameDate(read->LastAckTime, local);
             EXPECT_EQ(read->Status, Vexlings::Models::MatchInvitationStatus::None);
         }},
        {"match found", BinaryMessageType::MatchFound,
         [&](BinaryMessageType type) {
             auto read = RoundTripAs<Messages::MatchCreationMessage>(Messages::MatchCreationMessage(type, 4242, 17, 4200));
             EXPECT_EQ(read->MatchId(), 4242);
             EXPECT_EQ(read->OpponentId, 17);
             EXPECT_EQ(read->FirstMatchOfTheStreak, 4200);
         }},
        {"friend request", BinaryMessageType::FriendRequestReceived,
         [&](BinaryMessageType type) { EXPECT_EQ(RoundTripAs<Messages::IdMessage>(Messages::IdMessage(type, -3))->Id, -3); }},
        {"friendship accepted, no match", BinaryMessageType::FriendRequestAccepted,
         [&](BinaryMessageType) {
             Messages::FriendshipAcceptedMessage sent(55, PlayerStatus::Ingame, ClientAvailability::Background,
                                                      612'345'678'901LL, true, std::nullopt);
             // The constructor takes no date, so the test sets one, here the kind that is neither
             // UTC nor local.
             sent.Status->LastStatusUpdateUtc = unspecified;
             auto read = RoundTripAs<Messages::FriendshipAcceptedMessage>(sent);
             EXPECT_EQ(read->Status->PlayerId, 55);
             EXPECT_EQ(read->Status->Status, PlayerStatus::Ingame);
             EXPECT_EQ(read->Status->Availability, ClientAvailability::Background);
             // A missing match has to come back as no value. The frame stores it as -1, and that
             // number must not leak out as a match id.
             EXPECT_EQ(read->Status->MatchId, std::nullopt);
             ExpectSameDate(read->Status->LastStatusUpdateUtc, unspecified);
             // The installed version is also a 64-bit field, as 612345678901 is far above the
             // 32-bit range.
             EXPECT_EQ(read->Status->InstalledVersion, 612'345'678'901LL);
             EXPECT_TRUE(read->Status->AreVocalMessagesEnabled);
         }},
        {"server error, long text", BinaryMessageType::Error,
         [&](BinaryMessageType type) {
             EXPECT_EQ(RoundTripAs<Messages::StringMessage>(Messages::StringMessage(type, longText))->Content, longText);
         }},
        {"random match invitation", BinaryMessageType::RandomMatchInvitation,
         [&](BinaryMessageType) {
             auto read = RoundTripAs<Messages::RandomMatchInvitationMessage>(Messages::RandomMatchInvitationMessage(
                 901, Vexlings::Models::MatchmakingType::Arena, Vexlings::Models::Extensions::Gender::Female));
             EXPECT_EQ(read->OpponentDeviceId, 901);
             EXPECT_EQ(read->MatchType, Vexlings::Models::MatchmakingType::Arena);
             EXPECT_EQ(read->Gender, Vexlings::Models::Extensions::Gender::Female);
         }},
        {"presence in a match, UTC date", BinaryMessageType::PlayerStatusChange,
         [&](BinaryMessageType) {
             Messages::PlayerStatusChangeMessage sent(7, PlayerStatus::MatchSetup, ClientAvailability::WatchingVideoAds, 3,
                                                      false, 4242);
             sent.Status->LastStatusUpdateUtc = utc;
             auto read = RoundTripAs<Messages::PlayerStatusChangeMessage>(sent);
             EXPECT_EQ(read->Status->MatchId, 4242);
             ExpectSameDate(read->Status->LastStatusUpdateUtc, utc);
             EXPECT_FALSE(read->Status->AreVocalMessagesEnabled);
         }},
        {"shot", BinaryMessageType::Shoot,
         [&](BinaryMessageType) {
             Messages::ShootMessage sent(4242, 12);
             sent.SetActionId(901);
             sent.SetNextPlayerInTurnId(44);
             sent.SetIsBot(true);
             sent.SetPhysicsSyncCheck(1234.5678);
             sent.ShootingAnimal = Vexlings::Models::AnimalType::Tall;
             // A negative angle checks the sign of the two-byte field, and a power of 255 is the
             // largest value its single byte can hold.
             sent.Angle = -45;
             sent.Power = 255;
             // Set to true on purpose: the flag is not part of the frame, so the decoded message
             // must show the default false. The byte comparison in RoundTrip still passes, because
             // neither encoding contains it.
             sent.SetAvoidNotifyingServer(true);
             auto read = RoundTripAs<Messages::ShootMessage>(sent);
             EXPECT_EQ(read->MatchId(), 4242);
             EXPECT_EQ(read->Turn(), 12);
             EXPECT_EQ(read->ActionId(), 901);
             EXPECT_EQ(read->NextPlayerInTurnId(), 44);
             EXPECT_TRUE(read->IsBot());
             // Exact equality is intended, since the double travels as its eight bytes and no
             // rounding takes place.
             EXPECT_EQ(read->PhysicsSyncCheck(), 1234.5678);
             EXPECT_EQ(read->ShootingAnimal, Vexlings::Models::AnimalType::Tall);
             EXPECT_EQ(read->Angle, -45);
             EXPECT_EQ(read->Power, 255);
             EXPECT_FALSE(read->AvoidNotifyingServer()) << "never transmitted";
         }},
        {"skipped turn, no next player", BinaryMessageType::SkipTurn,
         [&](BinaryMessageType) {
             auto read = RoundTripAs<Messages::SkipTurnMessage>(Messages::SkipTurnMessage(5, 2));
             EXPECT_EQ(read->Turn(), 2);
             // The absent player is written as -1 and has to be turned back into no value.
             EXPECT_EQ(read->NextPlayerInTurnId(), std::nullopt);
         }},
        {"special move", BinaryMessageType::SpecialMove,
         [&](BinaryMessageType) {
             Messages::SpecialMoveMessage sent(5, 9);
             sent.SetPhysicsSyncCheck(-0.5);
             EXPECT_EQ(RoundTripAs<Messages::SpecialMoveMessage>(sent)->PhysicsSyncCheck(), -0.5);
         }},
        {"forwarded data, 200-byte text", BinaryMessageType::ForwardData,
         [&](BinaryMessageType type) {
             Messages::JsonDataMessage sent(type);
             sent.JsonData = text200;
             sent.Id = 66;
             auto read = RoundTripAs<Messages::JsonDataMessage>(sent);
             EXPECT_EQ(read->JsonData, text200);
             EXPECT_EQ(read->Id, 66);
         }},
        {"battlefield status", BinaryMessageType::BattlefieldStatus,
         [&](BinaryMessageType) {
             Messages::BattlefieldStatusMessage sent;
             sent.SetMatchId(4242);
             sent.Positions = "p";
             // An empty text is valid and travels as a length of 0. An absent text is another
             // matter and makes the encoder throw, as a later test checks.
             sent.Rotations = "";
             sent.HitPoints = "h";
             // Six distinct entries, so a list that is shortened or reordered is noticed, with 255
             // as the upper limit of a byte.
             sent.WeaponsCooldownTime = {0, 1, 2, 255, 4, 5};
             sent.LastRandom = 0.125f;
             sent.CurrentTurn = 7;
             sent.PlayerIdInTurn = 31;
             sent.TotalDamage = 99.75;
             sent.PhysicsTime = 1234;
             auto read = RoundTripAs<Messages::BattlefieldStatusMessage>(sent);
             EXPECT_EQ(read->MatchId(), 4242);
             EXPECT_EQ(read->Positions, "p");
             EXPECT_EQ(read->Rotations, "");
             EXPECT_EQ(read->HitPoints, "h");
             EXPECT_EQ(read->WeaponsCooldownTime, sent.WeaponsCooldownTime);
             EXPECT_EQ(read->LastRandom, 0.125f);
             EXPECT_EQ(read->CurrentTurn, 7);
             EXPECT_EQ(read->PlayerIdInTurn, 31);
             EXPECT_EQ(read->TotalDamage, 99.75);
             EXPECT_EQ(read->PhysicsTime, 1234);
         }},
        {"ping", BinaryMessageType::PingOpponent,
         [&](BinaryMessageType type) {
             EXPECT_NE(RoundTripAs<Messages::EmptyMessage>(Messages::EmptyMessage(type)), nullptr);
         }},
        {"vocal message", BinaryMessageType::VocalMessage,
         [&](BinaryMessageType) {
             auto read = RoundTripAs<Messages::VocalMessage>(Messages::VocalMessage(4242, "0b1c-voice.wav"));
             EXPECT_EQ(read->MatchId(), 4242);
             EXPECT_EQ(read->FileGuid, "0b1c-voice.wav");
         }},
        {"chat line", BinaryMessageType::IngameChatMessage,
         [&](BinaryMessageType) {
             auto read = RoundTripAs<Messages::IngameChatMessage>(
                 Messages::IngameChatMessage(4242, Vexlings::IngameChatMessages::TakeThis, 31));
             EXPECT_EQ(read->ChatMessageType, Vexlings::IngameChatMessages::TakeThis);
             EXPECT_EQ(read->SenderId, 31);
         }},
        {"free races", BinaryMessageType::FreeRacesChanged,
         [&](BinaryMessageType type) {
             // The list carries no count and is read to the end of the frame. The -1 checks the
             // sign, and 70000 needs more than 16 bits.
             auto read = RoundTripAs<Messages::IdListMessage>(Messages::IdListMessage(type, {3, -1, 70000}));
             EXPECT_EQ(read->Ids, (std::vector<std::int32_t>{3, -1, 70000}));
         }},
        {"match resumed", BinaryMessageType::MatchResumed,
         [&](BinaryMessageType type) {
             EXPECT_EQ(RoundTripAs<Messages::MatchCreationMessage>(Messages::MatchCreationMessage(type, 1, 2, 3))->MatchId(), 1);
         }},
        {"maintenance check", BinaryMessageType::CheckForServerMaintenance,
         [&](BinaryMessageType type) { EXPECT_NE(RoundTripAs<Messages::EmptyMessage>(Messages::EmptyMessage(type)), nullptr); }},
        {"disqualified", BinaryMessageType::Disqualified,
         [&](BinaryMessageType) {
             auto read = RoundTripAs<Messages::DisqualifiedMessage>(Messages::DisqualifiedMessage(31, 4242));
             EXPECT_EQ(read->PlayerId, 31);
             EXPECT_EQ(read->MatchId(), 4242);
         }},
    };
    // The messages about a running match share one class.
    std::vector<Case> all = cases;
    // These seven types differ in their number alone, so one check serves them all. Together with
    // the 21 cases above they make up the 28 types.
    for (const BinaryMessageType type :
         {BinaryMessageType::MatchConfigurationFinished, BinaryMessageType::RematchProposed, BinaryMessageType::OpponentSurrended,
          BinaryMessageType::MatchAborted, BinaryMessageType::NeedToResync, BinaryMessageType::OpponentMatchConfigurationConfirmed,
          BinaryMessageType::DisqualifyOpponentPrompt}) {
        // The lambda captures nothing and takes the type as its parameter, so it does not depend
        // on the loop variable after the loop has moved on.
        all.push_back({"running match", type, [](BinaryMessageType type) {
                           auto read = RoundTripAs<Messages::RunningMatchRelatedMessage>(
                               Messages::RunningMatchRelatedMessage(type, 4242));
                           EXPECT_EQ(read->MatchId(), 4242);
                       }});
    }
    // A set ignores repeats, so two cases with the same type cannot hide a type that has none.
    std::set<int> covered;
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.Name) + " " + ToString(c.Type));
        c.Check(c.Type);
        covered.insert(static_cast<int>(c.Type));
    }
    EXPECT_EQ(covered.size(), 28u) << "every type of the table";
}

// A round trip would still pass if writer and reader shared the same mistake, so these frames pin
// the actual bytes that the other end of the connection relies on.
TEST(BinaryMessagesExtensionsTest, WorkedFramesAreMetByteForByte) {
    // The message is static because the lambda returns its address and ToBytes reads it after the
    // lambda has ended.
    const Bytes skip = BinaryMessagesExtensions::ToBytes([] {
        static Messages::SkipTurnMessage message(1234, 3);
        message.SetActionId(77);
        return &message;
    }());
    // Integers are little-endian: type 11, match 1234 as D2 04 00 00, turn 3 in two bytes, action
    // 77 as 4D 00 00 00, -1 for no next player, one byte for the bot flag and eight for the
    // physics check. That makes 1 + 4 + 2 + 4 + 4 + 1 + 8 = 24 bytes.
    EXPECT_EQ(skip, (Bytes{0x0B, 0xD2, 0x04, 0x00, 0x00, 0x03, 0x00, 0x4D, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
                           0, 0, 0, 0, 0, 0, 0, 0}));

    Messages::ShootMessage shot(1234, 3);
    shot.ShootingAnimal = Vexlings::Models::AnimalType::Fat;
    shot.Angle = -2;
    shot.Power = 200;
    const Bytes shotFrame = BinaryMessagesExtensions::ToBytes(&shot);
    // A shot has the same leading fields as a skipped turn and appends one byte for the animal,
    // two for the angle and one for the power, giving 28 bytes.
    ASSERT_EQ(shotFrame.size(), skip.size() + 4);
    EXPECT_EQ(shotFrame[0], 10);
    // The angle -2 is FFFE in 16 bits, so the low byte FE comes first. The power 200 stays a
    // single unsigned byte.
    EXPECT_EQ(Bytes(shotFrame.end() - 4, shotFrame.end()), (Bytes{2, 0xFE, 0xFF, 200})) << "animal, angle, power";

    Messages::PlayerStatusChangeMessage presence(7, PlayerStatus::Menu, ClientAvailability::NoIssues, 1, false, std::nullopt);
    const Bytes presenceFrame = BinaryMessagesExtensions::ToBytes(&presence);
    // The type takes byte 0, the player id bytes 1 to 4, the status byte 5 and the availability
    // byte 6, so the match id starts at byte 7. Its four FF bytes are -1.
    EXPECT_EQ(Bytes(presenceFrame.begin() + 7, presenceFrame.begin() + 11), (Bytes{0xFF, 0xFF, 0xFF, 0xFF})) << "no match";

    Messages::StringMessage text(BinaryMessageType::Error, std::string(200, 'a'));
    const Bytes textFrame = BinaryMessagesExtensions::ToBytes(&text);
    // 200 is split into groups of seven bits, lowest first: the low group is 0x48, which becomes
    // 0xC8 with the continuation bit, and the remaining 1 follows. The frame is then 1 + 2 + 200 =
    // 203 bytes long.
    EXPECT_EQ(Bytes(textFrame.begin() + 1, textFrame.begin() + 3), (Bytes{0xC8, 0x01}));
    EXPECT_EQ(textFrame.size(), 203u);

    // A UTC date carries its kind in bit 62.
    Messages::InvitationMessage invitation(BinaryMessageType::MatchInvitation, 1, vx::DateTime(0x1234, vx::DateTimeKind::Utc),
                                           Vexlings::Models::MatchInvitationStatus::SelfAck, Vexlings::ClientType::Undefined,
                                           Vexlings::Models::MatchType::Invalid);
    const Bytes invitationFrame = BinaryMessagesExtensions::ToBytes(&invitation);
    // The date follows the type byte and the four-byte player id, so it fills bytes 5 to 12. The
    // ticks 0x1234 appear low byte first, and the 0x40 in the last byte is bit 62 of the whole
    // value.
    EXPECT_EQ(Bytes(invitationFrame.begin() + 5, invitationFrame.begin() + 13), (Bytes{0x34, 0x12, 0, 0, 0, 0, 0, 0x40}));
}

// These frames are written by hand, not by the encoder, so the decoder is tested on its own,
// including input the encoder would not produce.
TEST(BinaryMessagesExtensionsTest, ShortFramesDecodeAsTheTableSays) {
    struct Case {
        const char* Name;
        Bytes Frame;
        BinaryMessageType Type;
    };
    // A ping and a maintenance check consist of the type byte alone. The third frame adds a
    // four-byte match id, 92 10 00 00, which is 0x1092 or 4242.
    const Case cases[] = {
        {"ping", {15}, BinaryMessageType::PingOpponent},
        {"maintenance", {25}, BinaryMessageType::CheckForServerMaintenance},
        {"configuration finished", {4, 0x92, 0x10, 0, 0}, BinaryMessageType::MatchConfigurationFinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto message = BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(c.Frame));
        EXPECT_EQ(message->MessageType(), c.Type);
    }
    const auto configured = BinaryMessagesExtensions::CastMessage<Messages::RunningMatchRelatedMessage>(
        BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(cases[2].Frame)));
    EXPECT_EQ(configured->MatchId(), 0x1092);
    EXPECT_EQ(configured->ToString(), "MatchConfigurationFinished (Id: 4242)");

    // Optional integers: any negative value is none.
    const Bytes skipWithMinusFive = {0x0B, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto skip = BinaryMessagesExtensions::CastMessage<Messages::SkipTurnMessage>(
        BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(skipWithMinusFive)));
    // The encoder writes -1 for no player, but the decoder has to accept other negative numbers
    // too. Here bytes 11 to 14 hold FB FF FF FF, which is -5.
    EXPECT_EQ(skip->NextPlayerInTurnId(), std::nullopt);
    EXPECT_EQ(skip->ToString(), "SkipTurn (Id: 0, MatchId: 1, Turn: 1, turn skipped, Next player ID: unknown, SyncCheck: 0)");

    // Free races run to the end of the frame.
    const Bytes races = {21, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    // With 13 bytes in the frame, the 12 after the type make three ids of four bytes each.
    EXPECT_EQ(BinaryMessagesExtensions::CastMessage<Messages::IdListMessage>(
                  BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(races)))
                  ->Ids,
              (std::vector<std::int32_t>{1, 2, 3}));
    const Bytes noRaces = {21};
    // A frame that ends after the type is valid and yields an empty list, not an error.
    EXPECT_EQ(BinaryMessagesExtensions::CastMessage<Messages::IdListMessage>(
                  BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(noRaces)))
                  ->Ids,
              std::vector<std::int32_t>{});
    const Bytes partialRace = {21, 1, 0, 0, 0, 2, 0};
    // After the first id two bytes are left, which is half an id. The decoder has to refuse the
    // frame and not drop the remainder silently.
    EXPECT_THROW(BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(partialRace)),
                 Messages::EndOfStreamException);
}

// Each bad frame fails with its error and none of them makes the decoder allocate what a length
// claims: the largest allocation stays within a message object.
TEST(BinaryMessagesExtensionsTest, BadFramesFailWithTheirErrorAndAllocateNothingBeyondTheFrame) {
    // Any valid message would do for the cuts below. A shot is useful because it mixes fields of
    // one, two, four and eight bytes, so cuts fall both between and inside fields.
    Messages::ShootMessage shot(9, 1);
    const Bytes whole = BinaryMessagesExtensions::ToBytes(&shot);
    struct Case {
        const char* Name;
        Bytes Frame;
        const char* Error;
    };
    // The length cases walk through the five-byte prefix. Four FF bytes supply 28 one-bits; a
    // fifth byte of 07 gives 2147483647, 0F sets all 32 bits and gives -1, and 1F would need a
    // 33rd bit. The claimed 2097152 bytes stay below the 4194304 limit, so that frame fails on
    // missing bytes instead. In the date the kind bits are 0, but the ticks lie above the largest
    // DateTime.
    std::vector<Case> cases = {
        {"type 28", {28, 1, 2, 3}, "Binary message type '28' has no mapping defined yet."},
        {"type 255", {255}, "Binary message type '255' has no mapping defined yet."},
        {"empty", {}, "Unable to read beyond the end of the stream."},
        // 2^21 bytes claimed by a text of an error message, three bytes there.
        {"text beyond the frame", {7, 0x80, 0x80, 0x80, 0x01, 'a', 'b', 'c'}, "Unable to read beyond the end of the stream."},
        {"text beyond the limit", {7, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'},
         "A text of 2147483647 bytes is longer than a message may carry (4194304 bytes)."},
        {"negative text length", {7, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "BinaryReader encountered an invalid string length of -1 characters."},
        {"six-byte length", {7, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, "Too many bytes in what should have been a 7 bit encoded Int32."},
        {"date out of range", {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 0, 0, 0, 0, 0, 0},
         "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')"},
    };
    // Makes one case for each length from 0 to 27 of the 28-byte shot. The full length is left out
    // because it decodes without an error.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        cases.push_back({"shot cut short", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)),
                         "Unable to read beyond the end of the stream."});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " of " + std::to_string(c.Frame.size()) + " bytes");
        // Stays empty if decoding unexpectedly succeeds, so the comparison with the expected text
        // then fails.
        std::string error;
        t_largest = 0;
        // Watching starts right before the decoding, so that building the trace text above is not
        // counted.
        t_watching = true;
        try {
            BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(c.Frame));
        } catch (const vx::Exception& e) {
            // The watch is still on here, so the copy of the error text is measured as well. That
            // text is short enough to stay below the limit.
            error = e.Message();
        }
        // Must be switched off before the checks, because the test library allocates memory for
        // its own messages.
        t_watching = false;
        EXPECT_EQ(error, c.Error);
        // The limit leaves room for a message object and an error text, yet is far below the
        // lengths the frames claim, such as 2097152 bytes.
        EXPECT_LT(t_largest, 512u) << "allocated " << t_largest << " bytes";
    }

    // The watch does see a text that is there.
    const Bytes text = BinaryMessagesExtensions::ToBytes([] {
        static Messages::StringMessage message(BinaryMessageType::Error, std::string(70000, 'z'));
        return &message;
    }());
    t_largest = 0;
    t_watching = true;
    BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(text));
    t_watching = false;
    // This is the counter-check for the limits of 512: if the replaced operator new were not in
    // use, t_largest would stay 0 and those checks would pass without proving anything.
    EXPECT_GE(t_largest, 70000u);

    // A type without mapping reads nothing more of the stream.
    std::stringstream stream(std::string("\x1C\x01\x02", 3));
    // 0x1C is 28, the first number without a mapping. The explicit length of 3 is passed so that
    // the string does not depend on where a terminator is found.
    EXPECT_THROW(BinaryMessagesExtensions::ToBinaryMessage(&stream, false), vx::NotImplementedException);
    // Just the type byte has been consumed. The position also shows that the stream is not in a
    // failed state, since tellg would return -1 then.
    EXPECT_EQ(stream.tellg(), 1);
    // A text longer than what is left in a stream fails before anything is read or allocated.
    std::stringstream beyond(std::string("\x07\x80\x80\x80\x01xyz", 8));
    t_largest = 0;
    t_watching = true;
    // The prefix claims 2097152 bytes and three are there. A stream has no span size to compare
    // with, so the decoder must find out what is left by other means before it reserves memory. In
    // the literal, x is not a hexadecimal digit, so the escape before it ends where it should.
    EXPECT_THROW(BinaryMessagesExtensions::ToBinaryMessage(&beyond, true), Messages::EndOfStreamException);
    t_watching = false;
    EXPECT_LT(t_largest, 512u);
}

TEST(BinaryMessagesExtensionsTest, StreamsBase64AndTheOtherEntryPoints) {
    // Two frames back to back decode with two calls, the stream left after each.
    Messages::ShootMessage first(1, 1);
    // An IdMessage may carry the type of a running-match message because both are written as the
    // type and a four-byte id. The decoder goes by the type number, so the class that comes back
    // need not be the one that was sent.
    Messages::IdMessage second(BinaryMessageType::NeedToResync, 8);
    // Passing no stream makes ToStream create one and return it. The next call passes that stream
    // in, and its frame is appended after the first.
    auto stream = BinaryMessagesExtensions::ToStream(&first, nullptr, false);
    BinaryMessagesExtensions::ToStream(&second, stream, true);
    // The shot has to be consumed exactly to its last byte. One byte too many or too few and the
    // next call would take a wrong byte for the type.
    EXPECT_EQ(BinaryMessagesExtensions::ToBinaryMessage(stream.get(), true)->MessageType(), BinaryMessageType::Shoot);
    const auto after = BinaryMessagesExtensions::ToBinaryMessage(stream.get(), false);
    EXPECT_EQ(after->MessageType(), BinaryMessageType::NeedToResync);
    EXPECT_EQ(after->ToString(), "NeedToResync (Id: 8)");

    // A JSON string answer may be passed as it is.
    const std::string base64 = BinaryMessagesExtensions::ToBase64(&second);
    // The five bytes are 16 08 00 00 00: type 22 followed by the id 8. Five bytes leave one place
    // free in the last group of three, hence the single padding sign.
    EXPECT_EQ(base64, "FggAAAA=");
    EXPECT_EQ(BinaryMessagesExtensions::ToBinaryMessage("\"" + base64 + "\"")->MessageType(), BinaryMessageType::NeedToResync);
    EXPECT_THROW(BinaryMessagesExtensions::ToBinaryMessage("not base64!"), vx::FormatException);

    // Name is the parameter the exception has to report, not just a label for the case.
    struct Missing {
        const char* Name;
        std::function<void()> Call;
    };
    // The cast to std::istream* selects the stream overload. The default string_view has no data
    // pointer and counts as a missing message, and with both arguments of ConsumeTurn null the
    // first one reported is input.
    const Missing missing[] = {
        {"message", [] { BinaryMessagesExtensions::ToBytes(nullptr); }},
        {"message", [] { BinaryMessagesExtensions::ToStream(nullptr, nullptr, false); }},
        {"stream", [] { BinaryMessagesExtensions::ToBinaryMessage(static_cast<std::istream*>(nullptr), false); }},
        {"message", [] { BinaryMessagesExtensions::ToBinaryMessage(std::string_view()); }},
        {"message", [] { BinaryMessagesExtensions::CastMessage<Messages::ShootMessage>(nullptr); }},
        {"input", [] { BinaryMessagesExtensions::ConsumeTurn(nullptr, nullptr); }},
    };
    for (const Missing& m : missing) {
        try {
            m.Call();
            // Reached only when the call returns normally. Exceptions of another type are not
            // caught here and fail the test as well.
            ADD_FAILURE() << m.Name << ": no error";
        } catch (const vx::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), m.Name);
        }
    }
    try {
        // The object is built directly and not decoded, so it is an IdMessage even though its type
        // is NeedToResync. The error text names both the type and the class, which is what helps
        // to tell such mismatches apart.
        BinaryMessagesExtensions::CastMessage<Messages::ShootMessage>(std::make_shared<Messages::IdMessage>(BinaryMessageType::NeedToResync));
        ADD_FAILURE() << "a cast to another class";
    } catch (const vx::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "This IBinaryMessage (NeedToResync - IdMessage) should have been of type "
                               "Vexlings.Models.Proxy.BinaryMessages.ShootMessage (Parameter 'message')");
    }
    const Messages::EmptyMessage ping(BinaryMessageType::PingOpponent);
    EXPECT_THROW(BinaryMessagesExtensions::ConsumeTurn(nullptr, nullptr), vx::ArgumentNullException);
    // The bytes are printed as unsigned decimal numbers, so 255 does not turn into -1, and the
    // separator stands between them without a trailing one.
    EXPECT_EQ(BinaryMessagesExtensions::ToHumanReadableString(Bytes{10, 0, 255}), "10|0|255");
    EXPECT_EQ(BinaryMessagesExtensions::ToHumanReadableString(Bytes{}), "");

    // A text that is absent cannot be written.
    Messages::StringMessage empty(BinaryMessageType::Error);
    // Absent is not the same as empty: the empty Rotations text above is written without
    // complaint, while a content that was never set is refused. The id list below follows the same
    // rule.
    EXPECT_THROW(BinaryMessagesExtensions::ToBytes(&empty), vx::ArgumentNullException);
    Messages::IdListMessage noIds(BinaryMessageType::FreeRacesChanged);
    EXPECT_THROW(BinaryMessagesExtensions::ToBytes(&noIds), vx::ArgumentNullException);
    EXPECT_THROW(Messages::PlayerStatusChangeMessage(std::shared_ptr<Vexlings::Models::PlayerStatusUpdate>()),
                 vx::ArgumentNullException);
}

// Follows a model value all the way: turned into JSON text, wrapped in a ForwardData message, sent
// through the binary frame and parsed back into the model type.
TEST(BinaryMessagesExtensionsTest, ForwardedDataCarriesAModelValueAsJson) {
    using Vexlings::Game::ApiProxy::BinaryMessageExtensions;
    auto invitation = std::make_shared<Vexlings::Models::RandomMatchInvitation>(77, Vexlings::Models::MatchmakingType::Ranked);
    const auto message = BinaryMessageExtensions::CreateJsonDataMessage(BinaryMessageType::ForwardData, 5, invitation);
    EXPECT_EQ(message->Id, 5);
    // A line break would show that the JSON was written in an indented form, which would only make
    // the frame longer.
    EXPECT_EQ(message->JsonData.value_or("").find('\n'), std::string::npos) << "compact";
    const auto read = RoundTripAs<Messages::JsonDataMessage>(*message);
    // Reads from the decoded copy and not from the original message, so the JSON has really passed
    // through the frame.
    const auto back = BinaryMessageExtensions::GetData<Vexlings::Models::RandomMatchInvitation>(*read);
    EXPECT_EQ(back.InvitingDeviceId, 77);
    EXPECT_EQ(back.MatchType, Vexlings::Models::MatchmakingType::Ranked);
    // A message without any JSON yields a default-built value, whose id is 0, and does not throw.
    // The caller therefore cannot tell it from a model that really holds 0.
    EXPECT_EQ(BinaryMessageExtensions::GetData<Vexlings::Models::RandomMatchInvitation>(
                  Messages::JsonDataMessage(BinaryMessageType::ForwardData))
                  .InvitingDeviceId,
              0);
    // Creation is stricter than reading: a null model is refused at once and not sent as an empty
    // message.
    EXPECT_THROW(BinaryMessageExtensions::CreateJsonDataMessage(BinaryMessageType::ForwardData, 5,
                                                                std::shared_ptr<Vexlings::Models::RandomMatchInvitation>()),
                 vx::ArgumentNullException);
}

} // namespace
