// make_sounds <assets dir>: writes the game's sound effects as 16-bit mono WAV files.
//   Sounds/ButtonClick.wav  a short, soft click for UI buttons (40 ms)
// The sounds are synthesised, so they carry no one else's rights and can be made again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

void PutU32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kRate);
    PutU32(out, kRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : samples) {
        const float clamped = std::fmax(-1.0f, std::fmin(1.0f, s));
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return static_cast<bool>(out.flush());
}

// A click: two detuned tones falling in pitch under a fast exponential decay, with a 1 ms
// attack so the start does not pop.
std::vector<float> ButtonClick() {
    const int count = kRate * 40 / 1000;
    std::vector<float> samples(count);
    double phaseA = 0.0, phaseB = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double pitch = 1800.0 - 9000.0 * t;
        phaseA += 2.0 * std::numbers::pi * pitch / kRate;
        phaseB += 2.0 * std::numbers::pi * pitch * 1.5 / kRate;
        const double attack = std::fmin(1.0, t / 0.001);
        const double decay = std::exp(-t / 0.008);
        samples[i] = static_cast<float>(0.6 * attack * decay * (0.7 * std::sin(phaseA) + 0.3 * std::sin(phaseB)));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <assets dir>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sounds";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    const std::filesystem::path file = folder / "ButtonClick.wav";
    if (code || !WriteWav(file, ButtonClick())) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
        return 1;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return 0;
}
