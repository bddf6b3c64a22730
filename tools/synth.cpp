// Renders one clip of a sound recipe file into a 16-bit PCM mono 44.1 kHz WAV file.
// Usage: synth <recipes.txt> <clip name> <out.wav>
// The recipe format is described in content/README.md. A clip that renders silent, or so
// quiet that it would not be heard, fails the build.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns the text lines of one clip into samples and writes them out as sound. ClipLines picks the
// clip's lines, Render reads each line's options and adds its tones or noise to one shared Mix,
// then applies the echo and levels the whole, and WriteWav stores the result. Options are taken
// out as they are read, so each line's reads must be finished before its check for leftovers. Bad
// input at any stage throws, and main turns that into a message and a failing exit code.
constexpr int SampleRate = 44100;
constexpr double Tau = 2 * std::numbers::pi;
constexpr double MinimumPeak = 1e-3;  // before levelling: anything quieter is a broken recipe
constexpr double MinimumRms = 0.03;   // after levelling: a lone click is not a sound

struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// stod stops quietly at the first character it cannot use, so the length check is what rejects
// "0.5s". Its own exceptions, for no number or one out of range, are swallowed here so that they
// too end in the message with the line number.
double ParseNumber(const std::string& text, const std::string& what, int line) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size()) return value;
    } catch (const std::logic_error&) {}
    throw Fail("line " + std::to_string(line) + ": " + what + " is not a number: " + text);
}

// Options of one recipe line, key=value; every key must be read, so typos fail.
class Options {
public:
    // A word without "=" is kept with an empty value, which is how flags arrive. A key given twice
    // keeps its last value.
    Options(const std::vector<std::string>& words, int line) : line(line) {
        for (const std::string& word : words) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) values[word] = "";
            else values[word.substr(0, eq)] = word.substr(eq + 1);
        }
    }

    // The key's presence alone sets the flag; its value is not looked at.
    bool Flag(const std::string& key) { return Take(key).has_value(); }

    double Number(const std::string& key, double fallback) {
        const auto text = Take(key);
        return text ? ParseNumber(*text, key, line) : fallback;
    }

    // "1,0.5,0.25" gives three numbers; an empty part between two commas fails in ParseNumber.
    std::vector<double> Numbers(const std::string& key, std::vector<double> fallback) {
        const auto text = Take(key);
        if (!text) return fallback;
        std::vector<double> numbers;
        std::istringstream in(*text);
        for (std::string part; std::getline(in, part, ',');) numbers.push_back(ParseNumber(part, key, line));
        return numbers;
    }

    // Call this only after the last read: whatever is still in the map counts as unknown, so an
    // earlier call would reject good options.
    void CheckAllRead() const {
        if (!values.empty()) throw Fail("line " + std::to_string(line) + ": unknown option " + values.begin()->first);
    }

private:
    // The value is copied before the erase, which invalidates the iterator.
    std::optional<std::string> Take(const std::string& key) {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        std::string value = it->second;
        values.erase(it);
        return value;
    }

    int line;
    std::map<std::string, std::string> values;
};

// How a sound rises and fades: a linear attack, then an exponential decay (0 holds the level),
// and a short release at the end so that no sound stops with a click.
struct Envelope {
    // All three are in seconds. ReadEnvelope keeps attack and release above zero, because At
    // divides by them.
    double attack, decay, release;

    double At(double t, double length) const {
        // With attack 0.01 and decay 0.2, the level is 0.5 at 0.005 s, 1 at 0.01 s and exp(-1),
        // about 0.37, at 0.21 s.
        double level = t < attack ? t / attack : decay > 0 ? std::exp(-(t - attack) / decay) : 1.0;
        // The release multiplies whatever level was reached: with length 0.2 and release 0.01, the
        // sound is halved at 0.195 s and gone at 0.2 s.
        if (t > length - release) level *= std::max(0.0, (length - t) / release);
        return level;
    }
};

Envelope ReadEnvelope(Options& options) {
    return {std::max(options.Number("attack", 0.005), 1e-4), options.Number("decay", 0),
            std::max(options.Number("release", 0.01), 1e-4)};
}

// Additive and FM tones: partials of the (gliding) frequency, each phase-modulated by a sine
// at `ratio` times the frequency whose depth follows the envelope, so FM tones mellow as they fade.
struct Voice {
    // Entry k is the strength of the partial at k + 1 times the frequency, so {1} is a plain sine.
    std::vector<double> harmonics;
    double ratio, index, gain, vibrato, vibratoRate;
    Envelope envelope;
};

// With the defaults index 0 and vibrato 0 there is no modulation at all, and the voice is purely
// additive.
Voice ReadVoice(Options& options) {
    Voice voice;
    voice.harmonics = options.Numbers("harmonics", {1});
    voice.ratio = options.Number("ratio", 1);
    voice.index = options.Number("index", 0);
    voice.gain = options.Number("gain", 0.5);
    voice.vibrato = options.Number("vibrato", 0);
    voice.vibratoRate = options.Number("vibratorate", 5);
    voice.envelope = ReadEnvelope(options);
    return voice;
}

class Mix {
public:
    // A loop keeps this length for good, while other clips may start empty and grow as sounds are
    // added.
    Mix(double length, bool loop) : loop(loop), samples(static_cast<size_t>(std::lround(length * SampleRate)), 0.0) {}

    // A loop wraps what sounds past its end round to its start, so that it joins seamlessly.
    void Add(long index, double value) {
        // The second modulo brings negative positions into range as well: with n = 44100, 44110
        // lands on 10 and -5 on 44095. n must not be zero, which is why Render insists on a length
        // for loops.
        if (loop) {
            const long n = static_cast<long>(samples.size());
            samples[static_cast<size_t>(((index % n) + n) % n)] += value;
        } else {
            // Grows the clip to reach a later sample; any gap before it is filled with silence.
            if (index >= static_cast<long>(samples.size())) samples.resize(static_cast<size_t>(index) + 1, 0.0);
            samples[static_cast<size_t>(index)] += value;
        }
    }

    // The phases are summed sample by sample instead of computed from the time, so that a glide or
    // vibrato changes the pitch without a jump in the wave.
    void Tone(const Voice& voice, double start, double length, double from, double to) {
        double phase = 0, modPhase = 0;
        const long first = std::lround(start * SampleRate);
        const long count = std::lround(length * SampleRate);
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            // The glide is geometric, equal musical steps in equal times: from 440 to 880 it
            // passes 622 Hz at the halfway point, not 660.
            double freq = from * std::pow(to / from, t / length);
            freq *= 1 + voice.vibrato * std::sin(Tau * voice.vibratoRate * t);
            const double level = voice.envelope.At(t, length);
            const double mod = voice.index * level * std::sin(modPhase);
            double value = 0;
            // Partials at or above half the sample rate are left out, since they would fold back
            // as false lower tones. At 8000 Hz the third partial, 24000 Hz, is skipped.
            for (size_t k = 0; k < voice.harmonics.size(); ++k)
                if ((k + 1) * freq < SampleRate / 2.0) value += voice.harmonics[k] * std::sin((k + 1) * phase + mod);
            Add(first + i, voice.gain * level * value);
            // Wrapping at a full turn keeps the phase small and precise. It is inaudible because
            // the partials use whole multiples of it; the modulator has its ratio in its own phase
            // for the same reason.
            phase = std::fmod(phase + Tau * freq / SampleRate, Tau);
            modPhase = std::fmod(modPhase + Tau * freq * voice.ratio / SampleRate, Tau);
        }
    }

    // White noise through one-pole low- and high-pass filters; seeded so builds repeat.
    void Noise(double start, double length, double gain, double lowpass, double highpass, const Envelope& envelope,
               uint32_t seed) {
        // Each factor is the share of the remaining distance a filter state moves per sample: 8000
        // Hz gives about 0.68, 20 Hz about 0.003.
        const double low = 1 - std::exp(-Tau * lowpass / SampleRate);
        const double high = 1 - std::exp(-Tau * highpass / SampleRate);
        double lowState = 0, highState = 0;
        const long first = std::lround(start * SampleRate);
        const long count = std::lround(length * SampleRate);
        for (long i = 0; i < count; ++i) {
            // The unsigned arithmetic wraps at 32 bits by definition, so a given seed yields the
            // same noise on any platform.
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat soonest and are dropped; the remaining 24
            // bits are mapped to -1 up to just below 1.
            const double white = static_cast<double>(seed >> 8) / (1 << 23) - 1.0;
            lowState += low * (white - lowState);
            // This state follows the slow part of the low-passed signal, and subtracting it below
            // leaves what lies above the high-pass frequency.
            highState += high * (lowState - highState);
            const double t = static_cast<double>(i) / SampleRate;
            Add(first + i, gain * envelope.At(t, length) * (lowState - highState));
        }
    }

    // Feedback echo; on a loop it runs round the circle until the feedback has died away.
    void Echo(double delay, double feedback) {
        const size_t d = static_cast<size_t>(std::lround(delay * SampleRate));
        // A delay of zero, the default for a clip, means no echo.
        if (d == 0 || feedback <= 0) return;
        // At 1 or more the echoes would never fade, and the tail length below could not be
        // computed.
        if (feedback >= 1) throw Fail("echo feedback must be below 1");
        if (!loop) {
            // The time until the echoes fall to a thousandth: delay 0.25 and feedback 0.35 need
            // about 6.6 repeats, so 1.64 s are added.
            const double tail = delay * std::log(1e-3) / std::log(feedback);
            samples.resize(samples.size() + static_cast<size_t>(tail * SampleRate), 0.0);
            // Working forwards in place matters: samples[i - d] already holds its own echo, so
            // each repeat feeds the next.
            for (size_t i = d; i < samples.size(); ++i) samples[i] += feedback * samples[i - d];
            return;
        }
        const size_t n = samples.size();
        std::vector<double> dry = samples, wet(n, 0.0);
        // Each pass carries the echoes across the seam again, until another repeat would be below
        // 1e-4; feedback 0.35 takes nine passes. The index looks d samples back round the circle,
        // even when d exceeds the loop: n = 1000 and d = 1200 read 800 for i = 0.
        for (double reach = 1; reach > 1e-4; reach *= feedback)
            for (size_t i = 0; i < n; ++i) wet[i] = dry[i] + feedback * wet[(i + n - d % n) % n];
        samples = wet;
    }

    // Handed out by reference so that Render can level the samples in place.
    std::vector<double>& Samples() { return samples; }

private:
    bool loop;
    std::vector<double> samples;
};

// "C5", "F#4", "Bb3" -> Hz (A4 = 440).
double NoteFrequency(const std::string& name, int line) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // An empty or unknown name is carried as steps.end() and rejected below together with the
    // other errors. Note letters must be capitals.
    const auto step = name.empty() ? steps.end() : steps.find(name[0]);
    size_t at = 1;
    int semitone = step == steps.end() ? 0 : step->second;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
    // The order of the tests matters: the length is checked before name[at] is read. Exactly one
    // octave digit must end the name, so "C" and "C10" both fail.
    if (step == steps.end() || at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        throw Fail("line " + std::to_string(line) + ": not a note: " + name);
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; Bb3 gives 12 * 4 + 11 - 1 = 58, about 233 Hz.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "#" starts a comment at the start of a line or after a space; "F#4" is a note.
std::string WithoutComment(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) return text.substr(0, i);
    return text;
}

struct Line {
    int number;
    std::vector<std::string> words, notes;  // notes: what follows " : " on a notes line
};

// The lines of clip `name`, from its "clip" line up to the next one.
std::vector<Line> ClipLines(const std::string& path, const std::string& name) {
    std::ifstream file(path);
    if (!file) throw Fail("cannot read " + path);
    std::vector<Line> lines;
    bool inClip = false;
    int number = 0;
    for (std::string text; std::getline(file, text);) {
        ++number;
        text = WithoutComment(text);
        // The spaces are part of the separator, so the colon in a token such as "C5:2" does not
        // split the line.
        const size_t colon = text.find(" : ");
        Line line{number, Words(text.substr(0, colon)), {}};
        if (colon != std::string::npos) line.notes = Words(text.substr(colon + 3));
        if (line.words.empty()) continue;
        if (line.words[0] == "clip") {
            if (line.words.size() < 2) throw Fail("line " + std::to_string(number) + ": clip needs a name");
            // The next clip line ends the search, so a later clip of the same name is not read.
            if (inClip) break;
            inClip = line.words[1] == name;
            // The name is removed so that only options follow the first word; otherwise Render
            // would report it as an unknown option.
            if (inClip) line.words.erase(line.words.begin() + 1);
        }
        if (inClip) lines.push_back(line);
    }
    if (lines.empty()) throw Fail("no clip " + name + " in " + path);
    return lines;
}

std::vector<double> Render(const std::vector<Line>& lines) {
    // ClipLines never returns an empty list, and its first line is the clip line, which holds the
    // settings for the whole clip.
    Options clip({lines[0].words.begin() + 1, lines[0].words.end()}, lines[0].number);
    const bool loop = clip.Flag("loop");
    const double length = clip.Number("length", 0);
    const double level = clip.Number("level", 0.7);
    const double echoDelay = clip.Number("echo", 0);
    const double echoFeedback = clip.Number("feedback", 0.35);
    clip.CheckAllRead();
    if (loop && length <= 0) throw Fail("a loop needs its length");
    Mix mix(length, loop);
    // Each noise line takes the next seed, so that two alike lines do not add up to the same noise
    // twice as loud.
    uint32_t seed = 1;
    for (size_t i = 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::string& kind = line.words[0];
        Options options({line.words.begin() + 1, line.words.end()}, line.number);
        const double start = options.Number("start", 0);
        if (kind == "tone") {
            const double from = options.Number("freq", 440);
            const double to = options.Number("to", from);
            const double duration = options.Number("length", 0.2);
            const Voice voice = ReadVoice(options);
            options.CheckAllRead();
            mix.Tone(voice, start, duration, from, to);
        } else if (kind == "noise") {
            const double duration = options.Number("length", 0.1);
            const double gain = options.Number("gain", 0.3);
            const double lowpass = options.Number("lowpass", 8000);
            const double highpass = options.Number("highpass", 20);
            const Envelope envelope = ReadEnvelope(options);
            options.CheckAllRead();
            mix.Noise(start, duration, gain, lowpass, highpass, envelope, seed++);
        } else if (kind == "notes") {
            // A melody line: NOTE[:beats] or -[:beats] (a rest), each note sounding for its
            // beats plus `tail` seconds; `repeat` plays the line again right after itself.
            const double beat = options.Number("beat", 0.25);
            const double tail = options.Number("tail", 0);
            const double semitones = options.Number("transpose", 0);
            const int repeat = static_cast<int>(options.Number("repeat", 1));
            const Voice voice = ReadVoice(options);
            options.CheckAllRead();
            // The position runs on through the repeats, and rests advance it too.
            double at = start;
            for (int r = 0; r < repeat; ++r)
                for (const std::string& token : line.notes) {
                    const size_t colon = token.find(':');
                    const double beats =
                        colon == std::string::npos ? 1 : ParseNumber(token.substr(colon + 1), "beats of " + token, line.number);
                    // With beat 0.25, "C5:2" spans 0.5 s. A tail of 0.1 makes it sound for 0.6 s,
                    // overlapping the next note, which still starts after 0.5 s.
                    const double span = beats * beat;
                    const std::string note = token.substr(0, colon);
                    if (note != "-") {
                        const double freq = NoteFrequency(note, line.number) * std::pow(2.0, semitones / 12);
                        mix.Tone(voice, at, span + tail, freq, freq);
                    }
                    at += span;
                }
        } else {
            throw Fail("line " + std::to_string(line.number) + ": unknown line kind " + kind);
        }
    }
    // The echo comes before the levelling, because overlapping repeats can raise the peak.
    mix.Echo(echoDelay, echoFeedback);
    std::vector<double>& samples = mix.Samples();
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    // This must precede the levelling, which divides by the peak. It also stops a clip with no
    // samples before the mean is taken.
    if (peak < MinimumPeak) throw Fail("the clip is silent");
    double energy = 0;
    for (double& s : samples) {
        // Brings the loudest sample to exactly `level`: a peak of 2.1 at level 0.7 scales
        // everything by a third.
        s *= level / peak;
        energy += s * s;
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    // The peak alone would let a click pass: one sample of 0.7 in a second of silence has an RMS
    // of only about 0.003.
    if (rms < MinimumRms)
        throw Fail("the clip is too quiet to hear (RMS " + std::to_string(rms) + " at peak " + std::to_string(level) + ")");
    return samples;
}

// Writes the lowest byte first whatever the machine's own order: 44100 in four bytes becomes 44 AC
// 00 00 in hex.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

void WriteWav(const std::string& path, const std::vector<double>& samples) {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count along
    // with the data.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, SampleRate, 4);
    // Bytes per second, then bytes per sample frame and bits per sample; these must agree with the
    // 16-bit mono samples written below.
    PutLittleEndian(out, SampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (double s : samples) {
        // A level above 1 is clipped here; without the clamp such samples would not fit 16 bits
        // and would flip sign.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    // A stream stays failed after an error, so this one test also covers the opening and the
    // earlier writes.
    if (!out) throw Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: synth RECIPES CLIP OUT.wav\n";
        return 2;
    }
    try {
        // The clip is fully rendered before the output is opened, so a bad recipe leaves an
        // existing file untouched.
        WriteWav(argv[3], Render(ClipLines(argv[1], argv[2])));
    } catch (const std::exception& e) {
        std::cerr << "synth: " << argv[2] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
