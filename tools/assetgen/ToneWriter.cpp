/*
 * Synthesizes a short tone as a complete WAV file in memory. Write checks the description, writes
 * the header from the frame count it has worked out, then produces one 16-bit mono sample per
 * frame, shaped by a waveform, a fade and a short rise. The noise starts from a fixed seed, so the
 * same description gives the same samples on each run.
 */
#include "tools/assetgen/ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

namespace Vexlings::Tools::AssetGen {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("sound: " + what); }

// Both limits are allowed. The fallback is returned without a range check, so it has to lie in
// range itself.
double Number(const Json& sound, const char* key, double fallback, double min, double max) {
    if (!sound.contains(key)) return fallback;
    if (!sound[key].is_number()) Fail(std::string(key) + " must be a number");
    const double value = sound[key].get<double>();
    if (value < min || value > max) Fail(std::string(key) + " is out of range");
    return value;
}

// Lowest byte first, as WAV requires: 11025 is 0x2B11 and goes out as 11 2B 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<std::uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

} // namespace

std::vector<std::uint8_t> ToneWriter::Write(const Json& sound) {
    if (!sound.is_object()) Fail("a sound is an object");
    const std::set<std::string> keys{"tone", "to", "seconds", "wave", "volume", "rate", "fade"};
    for (const auto& [key, value] : sound.items())
        if (!keys.contains(key)) Fail("unknown key '" + key + "'");
    const double from = Number(sound, "tone", 440.0, 20.0, 20000.0);
    // Falls back to the starting tone, which gives a steady pitch unless a glide is asked for.
    const double to = Number(sound, "to", from, 20.0, 20000.0);
    const double seconds = Number(sound, "seconds", 0.2, 0.01, 10.0);
    const double volume = Number(sound, "volume", 0.4, 0.0, 1.0);
    const int rate = static_cast<int>(Number(sound, "rate", 11025.0, 8000.0, 48000.0));
    const double fade = Number(sound, "fade", 0.3, 0.0, 1.0);
    const std::string wave = sound.value("wave", std::string("sine"));
    if (wave != "sine" && wave != "square" && wave != "triangle" && wave != "saw" && wave != "noise")
        Fail("'" + wave + "' is not a wave");

    // The defaults give 0.2 * 11025 = 2205 frames, or 4410 bytes of samples. The ranges above
    // allow no fewer than 80 frames.
    const int frames = static_cast<int>(std::lround(seconds * rate));
    std::vector<std::uint8_t> out;
    Tag(out, "RIFF");
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36, plus two bytes a frame.
    Put(out, 36 + static_cast<std::uint32_t>(frames) * 2, 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    Tag(out, "data");
    Put(out, static_cast<std::uint32_t>(frames) * 2, 4);

    double phase = 0.0;
    std::uint32_t noise = 0x12345678u;
    const int fadeStart = static_cast<int>(frames * (1.0 - fade));
    for (int i = 0; i < frames; ++i) {
        const double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
        // The phase is counted in cycles and summed frame by frame, so the wave stays continuous
        // while the pitch glides. Taking off the whole part keeps it from 0 up to 1, the range the
        // waveforms below expect.
        phase += (from + (to - from) * t) / rate;
        phase -= std::floor(phase);
        double sample = 0.0;
        if (wave == "sine") sample = std::sin(2.0 * std::numbers::pi * phase);
        else if (wave == "square") sample = phase < 0.5 ? 1.0 : -1.0;
        else if (wave == "triangle") sample = 4.0 * std::abs(phase - 0.5) - 1.0;
        else if (wave == "saw") sample = 2.0 * phase - 1.0;
        else {
            noise = noise * 1664525u + 1013904223u;
            // Takes the upper 24 bits, as the low bits of such a generator repeat quickly, and
            // maps them to -1 up to just below 1.
            sample = (noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        }
        double envelope = 1.0;
        // Falls in a straight line from fadeStart to nearly 0 at the last frame. A fade of 0 puts
        // fadeStart at the end, so the branch is never taken.
        if (i >= fadeStart && frames > fadeStart) envelope = 1.0 - static_cast<double>(i - fadeStart) / (frames - fadeStart);
        // A short rise avoids a click at the start.
        envelope *= std::min(1.0, i / (rate * 0.004));
        // The clamp keeps the result within 32767 either way, so it fits 16 bits; the default
        // volume of 0.4 peaks at about 13107.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample * volume * envelope, -1.0, 1.0) * 32767.0));
        Put(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

} // namespace Vexlings::Tools::AssetGen
