// A shot's frame written and read back, the road of every turn of an online match: encoded with
// the codec (type byte, input prefix, animal, angle, power) and decoded into a new message,
// against the least work that moves the same 28 bytes: the fields packed into a buffer by hand and
// read back. One core; items per second are frames encoded and decoded.
//
// Figures of a run on the development machine (RelWithDebInfo, 15 cores, other builds running, a
// load of about 27): 4.1 to 4.4 million shots a second (228 to 255 ns each) through the codec,
// against 62 million a second (16 ns) packed by hand: the aim is over a million a second.

#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/ShootMessage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;

Messages::ShootMessage SampleShot() {
    Messages::ShootMessage shot(4242, 12);
    shot.SetActionId(901);
    shot.SetNextPlayerInTurnId(44);
    shot.SetPhysicsSyncCheck(1234.5678);
    shot.ShootingAnimal = Vexlings::Models::AnimalType::Tall;
    shot.Angle = -45;
    shot.Power = 200;
    return shot;
}

void BM_EncodeAndDecodeAShot(benchmark::State& state) {
    const Messages::ShootMessage shot = SampleShot();
    for (auto _ : state) {
        const std::vector<std::uint8_t> frame = Messages::BinaryMessagesExtensions::ToBytes(&shot);
        auto decoded = Messages::BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(frame));
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same fields into a vector of the frame's size and back, without messages or a reader.
void BM_Reference_PackAndUnpackTheSameFieldsByHand(benchmark::State& state) {
    const Messages::ShootMessage shot = SampleShot();
    struct Fields {
        std::int32_t match, action, next;
        std::int16_t turn, angle;
        std::uint8_t bot, animal, power;
        double sync;
    };
    for (auto _ : state) {
        std::vector<std::uint8_t> frame(28);
        std::uint8_t* at = frame.data();
        const auto put = [&at](const auto& value) {
            std::memcpy(at, &value, sizeof value);
            at += sizeof value;
        };
        put(std::uint8_t{10});
        put(shot.MatchId());
        put(shot.Turn());
        put(shot.ActionId());
        put(shot.NextPlayerInTurnId().value_or(-1));
        put(std::uint8_t{shot.IsBot()});
        put(shot.PhysicsSyncCheck());
        put(static_cast<std::uint8_t>(shot.ShootingAnimal));
        put(shot.Angle);
        put(shot.Power);
        Fields read{};
        const std::uint8_t* from = frame.data() + 1;
        const auto get = [&from](auto& value) {
            std::memcpy(&value, from, sizeof value);
            from += sizeof value;
        };
        get(read.match);
        get(read.turn);
        get(read.action);
        get(read.next);
        get(read.bot);
        get(read.sync);
        get(read.animal);
        get(read.angle);
        get(read.power);
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_EncodeAndDecodeAShot);
BENCHMARK(BM_Reference_PackAndUnpackTheSameFieldsByHand);
