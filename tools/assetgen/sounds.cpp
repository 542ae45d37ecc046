// Sounds (WAV, 22050 Hz, 16-bit stereo, libsndfile) and the title tune (MP3 through LAME).
// All synthesised here; the only randomness is the fixed-seed Rng.
#include "gen.h"

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ag {

namespace {

// Synthesises a game's sound effects and its title tune from formulas and writes them as WAV and
// MP3. A generator fills a float Stereo buffer by mixing oscillators and filtered noise through
// add, in many cases runs reverb over it, and hands it to finish, which sets the final level and
// yields interleaved shorts for writeWav or writeMp3. Levels inside a generator are therefore only
// relative to one another. Noise comes from an Rng seeded inside the generator, so repeated runs
// draw the same numbers. soundJobs ties the generators to their output paths.
constexpr int Rate = 22050;

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(double seconds) : l(size_t(seconds * Rate), 0.f), r(size_t(seconds * Rate), 0.f) {}
    size_t n() const { return l.size(); }
    // Equal-power panning: the squares of the two gains sum to 1, so loudness holds as a sound
    // moves, and at the centre both are about 0.707. Pan must stay within -1 to 1, or a square
    // root goes negative and puts NaN in the buffer. Indices past the end are dropped, which lets
    // notes and drum tails overrun the buffer.
    void add(size_t i, double v, double pan = 0) {  // pan -1 left .. 1 right
        if (i >= l.size()) return;
        l[i] += float(v * std::sqrt(0.5 * (1 - pan)));
        r[i] += float(v * std::sqrt(0.5 * (1 + pan)));
    }
};

// Normalise, fade in and out (no clicks), convert to interleaved 16-bit.
std::vector<short> finish(Stereo& s, double peak, double fadeIn = 0.004, double fadeOut = 0.03) {
    // The tiny starting value keeps the division below finite when the buffer is silent.
    double m = 1e-9;
    for (size_t i = 0; i < s.n(); ++i) m = std::max(m, double(std::max(std::fabs(s.l[i]), std::fabs(s.r[i]))));
    const double k = peak / m;
    const size_t fi = size_t(fadeIn * Rate), fo = size_t(fadeOut * Rate);
    std::vector<short> out(s.n() * 2);
    for (size_t i = 0; i < s.n(); ++i) {
        double g = k;
        if (i < fi) g *= double(i) / fi;
        // Reaches exactly zero on the last sample. The peak was measured before the fades, so a
        // sound that is loudest near either end comes out below the requested peak.
        if (i + fo > s.n()) g *= double(s.n() - 1 - i) / fo;
        out[i * 2] = short(std::lround(std::clamp(s.l[i] * g, -1.0, 1.0) * 32767));
        out[i * 2 + 1] = short(std::lround(std::clamp(s.r[i] * g, -1.0, 1.0) * 32767));
    }
    return out;
}

void writeWav(const std::string& path, const std::vector<short>& pcm) {
    // Must come before sf_open, which does not create missing folders.
    makeDirs(path);
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    // The count is in frames, not shorts: one frame is a left and right pair, hence the division
    // by 2.
    sf_writef_short(f, pcm.data(), sf_count_t(pcm.size() / 2));
    sf_close(f);
}

// A state-variable band-pass filter.
struct Svf {
    // Filter memory carried from sample to sample, so one Svf serves one noise stream and must be
    // stepped once per sample, in order.
    double low = 0, band = 0;
    double step(double in, double freq, double q) {
        // The centre frequency is capped at 0.24 of the rate, 5292 Hz, because this filter form
        // becomes unstable as the coefficient grows. In step, q is damping: a smaller value gives
        // a narrower, more ringing band.
        double f = 2 * std::sin(M_PI * std::min(freq, Rate * 0.24) / Rate);
        double high = in - low - q * band;
        band += f * high;
        low += f * band;
        return band;
    }
};

// Simple stereo room: a few damped feedback delays.
void reverb(Stereo& s, double mix, double fb = 0.55) {
    // Delays in samples, about 51 to 77 ms. Their unequal lengths keep the echoes from piling up
    // on one pitch, and the right channel's 37 extra samples make the two sides differ, which
    // widens the sound.
    const int dl[4] = {1117, 1277, 1499, 1693};
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& x = ch ? s.r : s.l;
        std::vector<float> wet(x.size(), 0.f);
        for (int k = 0; k < 4; ++k) {
            int d = dl[k] + ch * 37;
            std::vector<float> buf(x.size(), 0.f);
            double lp = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                double fbv = i >= size_t(d) ? buf[i - d] : 0.0;
                // A one-pole low-pass inside the loop, so highs fade faster than lows with each
                // repeat. Its gain is at most 1, so fb must stay below 1 for the echoes to die
                // away.
                lp = lp * 0.4 + fbv * 0.6;
                buf[i] = float(x[i] + lp * fb);
                // Only the delayed signal goes to wet, at a quarter from each of the four lines;
                // the direct sound is blended in afterwards. x is left unchanged until all four
                // lines have read it. The buffer does not grow, so echoes past its end are lost
                // and callers must leave room for the tail.
                wet[i] += float(fbv * 0.25);
            }
        }
        for (size_t i = 0; i < x.size(); ++i) x[i] = float(x[i] * (1 - mix) + wet[i] * mix);
    }
}

// Rises linearly to 1 at time a, then falls to about 0.37 after a further d seconds. It never
// quite reaches zero, so the fade in finish closes the sound.
double env(double t, double a, double d) {  // attack then exponential decay
    return t < a ? t / a : std::exp(-(t - a) / d);
}

// ---------------------------------------------------------------- effects

std::vector<short> swing() {  // chiLv0: the weapon swing, a filtered-noise whoosh
    Stereo s(0.34);
    Rng rng(11);
    Svf f;
    for (size_t i = 0; i < s.n(); ++i) {
        double t = double(i) / Rate, p = t / 0.34;
        // The band sweeps from 500 Hz up to 3100 Hz halfway and back, while the squared sine
        // swells and dies with it and the pan crosses from left to right.
        double freq = 500 + 2600 * std::sin(M_PI * p);
        double v = f.step(rng.range(-1, 1), freq, 0.5) * std::sin(M_PI * p) * std::sin(M_PI * p);
        s.add(i, v, -0.6 + 1.2 * p);
    }
    return finish(s, 0.8);
}

std::vector<short> chiRelease(int level) {  // chiLv1..4: bigger, longer, deeper with the level
    // Level 1 gives 0.67 s and level 4 gives 1.33 s; the extra 0.3 s in the buffer holds the
    // reverb tail.
    const double dur = 0.45 + 0.22 * level;
    Stereo s(dur + 0.3);
    Rng rng(20 + level);
    Svf nf;
    double ph1 = 0, ph2 = 0, phSub = 0;
    for (size_t i = 0; i < s.n(); ++i) {
        double t = double(i) / Rate;
        double e = env(t, 0.01, dur * 0.35);
        // zap: a falling FM tone
        double f0 = (700 - 90 * level) * std::exp(-t * 2.2) + 90;
        // Phase is accumulated per sample instead of computed as frequency times time, because the
        // frequency keeps changing and the product would bend the pitch wrongly. At level 1 the
        // tone starts at 700 Hz, at level 4 at 430 Hz, and both sink towards 90 Hz.
        ph1 += 2 * M_PI * f0 / Rate;
        ph2 += 2 * M_PI * f0 * 2.01 / Rate;
        // The modulation depth shrinks with e, so the tone starts harsh and ends close to a plain
        // sine. Higher levels start with more depth: 2.1 at level 1, 3.9 at level 4.
        double zap = std::sin(ph1 + (1.5 + level * 0.6) * std::sin(ph2) * e);
        // burst of noise, brighter for higher levels
        double noise = nf.step(rng.range(-1, 1), 900 + 500 * level + 2000 * e, 0.8) * env(t, 0.005, 0.08 + 0.05 * level);
        // sub boom from level 2
        phSub += 2 * M_PI * (60 + 40 * std::exp(-t * 8)) / Rate;
        // Gain and decay both grow with the level: 0.5 and 0.24 s at level 2, 1.0 and 0.48 s at
        // level 4.
        double boom = level >= 2 ? std::sin(phSub) * env(t, 0.005, 0.12 * level) * (0.25 * level) : 0;
        double v = zap * e * 0.6 + noise * (0.5 + 0.2 * level) + boom;
        s.add(i, v, 0.25 * std::sin(t * 9));
    }
    reverb(s, 0.3);
    // The peak rises from 0.77 at level 1 to 0.92 at level 4, so normalising does not flatten the
    // loudness steps between levels.
    return finish(s, 0.72 + 0.05 * level, 0.003, 0.08);
}

std::vector<short> chi2Sound() {  // shimmering arpeggio
    Stereo s(0.75);
    const double notes[6] = {880, 1108.7, 1318.5, 1760, 2217.5, 2637};
    for (int k = 0; k < 6; ++k) {
        double start = k * 0.05;
        double ph = 0;
        // Notes start 50 ms apart and each runs to the end of the buffer, so they overlap into a
        // chord, alternating left and right.
        for (size_t i = size_t(start * Rate); i < s.n(); ++i) {
            double t = double(i) / Rate - start;
            ph += 2 * M_PI * notes[k] * (1 + 0.004 * std::sin(t * 40)) / Rate;
            double v = (std::sin(ph) + 0.3 * std::sin(2 * ph)) * env(t, 0.004, 0.16);
            s.add(i, v * 0.3, k % 2 ? 0.5 : -0.5);
        }
    }
    reverb(s, 0.35);
    return finish(s, 0.7, 0.003, 0.1);
}

std::vector<short> gong() {  // sealII: a seal struck like a gong
    Stereo s(2.2);
    // Non-integer ratios over a 98 Hz base give the clang of metal instead of a clear pitch. The
    // matching decays shorten as the ratios rise, leaving the lowest partial to ring last. Both
    // arrays must keep the same length as the loop over k.
    const double ratios[7] = {1, 1.47, 1.94, 2.43, 2.98, 3.72, 4.61};
    const double decays[7] = {1.4, 1.0, 0.8, 0.55, 0.4, 0.3, 0.2};
    Rng rng(5);
    Svf nf;
    for (int k = 0; k < 7; ++k) {
        double ph = 0;
        for (size_t i = 0; i < s.n(); ++i) {
            double t = double(i) / Rate;
            // Each partial starts 2 percent sharp and settles, like metal relaxing after a blow.
            double f = 98 * ratios[k] * (1 + 0.02 * std::exp(-t * 6));
            ph += 2 * M_PI * f / Rate;
            s.add(i, std::sin(ph) * env(t, 0.006, decays[k]) / (1 + k * 0.4), (k % 3 - 1) * 0.3);
        }
    }
    // A short noise burst over the first 0.12 s supplies the impact of the strike.
    for (size_t i = 0; i < size_t(0.12 * Rate); ++i) {
        double t = double(i) / Rate;
        s.add(i, nf.step(rng.range(-1, 1), 1800, 0.7) * env(t, 0.001, 0.03) * 1.2);
    }
    reverb(s, 0.3);
    return finish(s, 0.85, 0.002, 0.3);
}

std::vector<short> blip() {  // select
    Stereo s(0.1);
    double ph = 0;
    for (size_t i = 0; i < s.n(); ++i) {
        double t = double(i) / Rate;
        // The pitch drops quickly from 1720 Hz to 1320 Hz, which gives the click its snap.
        ph += 2 * M_PI * (1320 + 400 * std::exp(-t * 60)) / Rate;
        double v = (std::sin(ph) + 0.25 * std::sin(3 * ph)) * env(t, 0.002, 0.03);
        s.add(i, v);
    }
    return finish(s, 0.6, 0.002, 0.02);
}

std::vector<short> fanfare() {  // start: a bright brass-like arpeggio into a chord
    Stereo s(1.1);
    const double notes[4] = {587.3, 740, 880, 1174.7};
    for (int k = 0; k < 4; ++k) {
        double start = k * 0.07;
        double ph = 0;
        for (size_t i = size_t(start * Rate); i < s.n(); ++i) {
            double t = double(i) / Rate - start;
            ph += 2 * M_PI * notes[k] * (1 + 0.005 * std::sin(t * 30)) / Rate;
            double v = 0;
            // Six harmonics with falling weights make the brassy tone. The highest is about 7080
            // Hz, below the 11025 Hz limit of this rate; much higher notes or more harmonics would
            // fold back as false tones.
            for (int h = 1; h <= 6; ++h) v += std::sin(h * ph) / (h * 1.3);
            double e = (t < 0.03 ? t / 0.03 : 1.0) * std::exp(-t * 2.2);
            s.add(i, v * e * 0.25, (k - 1.5) * 0.3);
        }
    }
    reverb(s, 0.3);
    return finish(s, 0.8, 0.003, 0.15);
}

std::vector<short> popup() {  // Mpopup: an upward whoosh ending in a soft pop
    Stereo s(0.32);
    Rng rng(9);
    Svf nf;
    double ph = 0;
    for (size_t i = 0; i < s.n(); ++i) {
        double t = double(i) / Rate, p = t / 0.32;
        ph += 2 * M_PI * (300 + 700 * p * p) / Rate;
        // The rising tone peaks at p of about 0.42 and is silent from about 0.83, while the noise
        // added next keeps growing, so the end is carried by noise alone.
        double v = std::sin(ph) * 0.5 * std::sin(M_PI * std::min(1.0, p * 1.2));
        v += nf.step(rng.range(-1, 1), 800 + 2500 * p, 0.6) * 0.6 * p;
        s.add(i, v, p - 0.5);
    }
    return finish(s, 0.7, 0.003, 0.04);
}

// ---------------------------------------------------------------- the title tune

struct Note {
    double beat, len;
    int midi;
};

// Note 69 is 440 Hz and 12 steps double the frequency, so 57 gives 220 Hz.
double mtof(int m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

// Karplus-Strong plucked string.
void pluck(Stereo& s, double start, double dur, double freq, double amp, double pan, Rng& rng) {
    // The period is a whole number of samples, so tuning gets coarser as notes go higher: 440 Hz
    // needs 50.1 samples and gets 50. At least 2 are needed so that neighbouring samples can be
    // averaged.
    int period = std::max(2, int(Rate / freq));
    std::vector<double> buf(period);
    for (auto& b : buf) b = rng.range(-1, 1);
    size_t i0 = size_t(start * Rate), n = size_t(dur * Rate);
    double prev = 0;
    for (size_t k = 0; k < n; ++k) {
        double& b = buf[k % period];
        double out = b;
        // Averaging neighbours on each trip round the buffer turns the starting noise into a
        // decaying string tone, highs dying first. Short buffers go round more often, so high
        // notes fade sooner.
        b = 0.5 * (b + buf[(k + 1) % period]) * 0.996;
        // The last 400 samples, about 18 ms, ramp down so a string that is still ringing does not
        // end in a click.
        double fade = k + 400 > n ? double(n - k) / 400 : 1.0;
        double v = (out + prev) * 0.5;
        prev = out;
        s.add(i0 + k, v * amp * fade, pan);
    }
}

// Horn-like lead voice.
void horn(Stereo& s, double start, double dur, double freq, double amp, double pan) {
    // The 0.12 s release comes on top of dur, so a note sounds longer than the caller's length.
    size_t i0 = size_t(start * Rate), n = size_t((dur + 0.12) * Rate);
    double ph = 0;
    for (size_t k = 0; k < n; ++k) {
        double t = double(k) / Rate;
        // The 5.2 Hz vibrato grows in over 0.3 s, leaving the attack steady as a player would.
        double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.3);
        ph += 2 * M_PI * freq * vib / Rate;
        double bright = 0.5 + 0.5 * std::min(1.0, t / 0.06);
        double v = std::sin(ph) + 0.55 * bright * std::sin(2 * ph) + 0.3 * bright * std::sin(3 * ph) +
                   0.14 * bright * std::sin(4 * ph) + 0.06 * std::sin(5 * ph);
        // Attack over 40 ms, a slow fall from 1 to 0.75 across the note, then a release that
        // starts at the same 0.75 so the level does not jump. The notes need to be longer than the
        // attack for these pieces to join up.
        double e = t < 0.04 ? t / 0.04 : (t < dur ? 1.0 - 0.25 * (t / dur) : 0.75 * (1 - (t - dur) / 0.12));
        s.add(i0 + k, v * e * amp, pan);
    }
}

void drum(Stereo& s, double start, double amp, double pitch, Rng& rng, double noiseAmt) {
    size_t i0 = size_t(start * Rate), n = size_t(0.45 * Rate);
    double ph = 0;
    Svf nf;
    for (size_t k = 0; k < n; ++k) {
        double t = double(k) / Rate;
        // The pitch starts at 1.8 times its resting value and falls within a fraction of a second:
        // a 70 Hz drum begins at 126 Hz, which gives the thump.
        ph += 2 * M_PI * pitch * (1 + 0.8 * std::exp(-t * 30)) / Rate;
        double v = std::sin(ph) * env(t, 0.002, 0.16) + nf.step(rng.range(-1, 1), 1200, 0.9) * env(t, 0.001, 0.03) * noiseAmt;
        s.add(i0 + k, v * amp);
    }
}

void pad(Stereo& s, double start, double dur, const std::vector<int>& notes, double amp) {
    size_t i0 = size_t(start * Rate), n = size_t(dur * Rate);
    for (size_t j = 0; j < notes.size(); ++j) {
        double f = mtof(notes[j]);
        double ph1 = 0, ph2 = 0;
        for (size_t k = 0; k < n; ++k) {
            double t = double(k) / Rate;
            // Two voices 0.3 percent above and below the note drift in and out of phase, which
            // gives a slow shimmer.
            ph1 += 2 * M_PI * f * 1.003 / Rate;
            ph2 += 2 * M_PI * f * 0.997 / Rate;
            double v = std::sin(ph1) + std::sin(ph2) + 0.3 * std::sin(2 * ph1);
            // Ramps of 0.4 s at both ends let successive chords cross-fade. A pad shorter than 0.8
            // s would not reach full level.
            double e = std::min(1.0, t / 0.4) * std::min(1.0, (dur - t) / 0.4);
            s.add(i0 + k, v * e * amp, j % 2 ? 0.35 : -0.35);
        }
    }
}

std::vector<short> titleTune() {
    const double bpm = 112, beat = 60.0 / bpm;
    // chords per bar (root midi, minor?) : intro 2, A 8, B 8, outro 2
    struct Chord {
        int root;
        bool minor;
    };
    const Chord D{50, true}, C{48, false}, Bb{46, false}, A{45, false}, F{41, false}, G{43, true};
    std::vector<Chord> bars = {D, D, D, C, Bb, A, D, F, C, A, G, D, Bb, C, D, Bb, A, D, D, D};
    // melody (beats from the start of bar 3)
    std::vector<Note> mel;
    double b = 0;
    // Appends a note at the running beat b and moves b on; a midi value of 0 is a rest that only
    // moves b. The lengths in each bar must add up to 4, since the chords are placed by bar and
    // the second voice enters at beat 32, where section B begins.
    auto m = [&](int midi, double len) {
        if (midi > 0) mel.push_back({b, len, midi});
        b += len;
    };
    // A
    m(74, 1), m(69, .5), m(74, .5), m(77, 1), m(76, 1);
    m(76, 1.5), m(74, .5), m(72, 1), m(76, 1);
    m(77, 1), m(76, .5), m(74, .5), m(74, 1), m(77, 1);
    m(76, 2), m(73, 1), m(69, 1);
    m(74, 1), m(69, .5), m(74, .5), m(77, 1), m(81, 1);
    m(84, 1.5), m(81, .5), m(77, 1), m(81, 1);
    m(79, 1), m(76, 1), m(72, 1), m(76, 1);
    m(76, 3), m(0, 1);
    // B
    m(79, 1), m(77, .5), m(79, .5), m(82, 1), m(79, 1);
    m(81, 1.5), m(77, .5), m(74, 2);
    m(82, 1), m(81, .5), m(79, .5), m(77, 1), m(74, 1);
    m(76, 1), m(79, 1), m(84, 2);
    m(86, 1), m(84, .5), m(81, .5), m(77, 1), m(81, 1);
    m(82, 1.5), m(81, .5), m(79, 1), m(77, 1);
    m(76, 1), m(77, .5), m(76, .5), m(73, 1), m(76, 1);
    m(74, 4);
    // Twenty bars at 112 beats per minute last about 42.9 s; the extra 2.5 s holds the final
    // chord, which is stretched by 2 s, and its reverb.
    const double total = bars.size() * 4 * beat + 2.5;
    Stereo s(total);
    // Plucks and drums draw from this one generator in call order, so adding, removing or
    // reordering a call changes the noise in all later ones.
    Rng rng(1234);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const double t0 = bar * 4 * beat;
        const Chord ch = bars[bar];
        // Semitones above the root: D minor at 50 gives 53 and 57, C major at 48 gives 52 and 55.
        const int third = ch.root + (ch.minor ? 3 : 4), fifth = ch.root + 7;
        const bool last = bar + 1 == bars.size();
        // pad
        pad(s, t0, 4 * beat + (last ? 2 : 0.3), {ch.root + 12, third + 12, fifth + 12}, last ? 0.05 : 0.04);
        // bass pluck on 1 and 3
        pluck(s, t0, 2 * beat, mtof(ch.root - 12 + (ch.root < 46 ? 12 : 0)), 0.55, 0, rng);
        // The last bar gets only the hit on beat 1, so the closing chord rings out undisturbed.
        if (!last) pluck(s, t0 + 2 * beat, 2 * beat, mtof(ch.root - 12 + (ch.root < 46 ? 12 : 0)), 0.45, 0, rng);
        // harp arpeggio in eighths (from bar 2 on)
        if (bar >= 1 && !last) {
            // For D minor this is 62, 69, 77, 69, 74, 69, 77, 69. Each string rings for 1.5 beats
            // but the next starts after half a beat, so about three sound together.
            const int arp[8] = {ch.root + 12, fifth + 12, third + 24, fifth + 12, ch.root + 24, fifth + 12, third + 24, fifth + 12};
            for (int k = 0; k < 8; ++k)
                pluck(s, t0 + k * beat / 2, beat * 1.5, mtof(arp[k]), 0.22, k % 2 ? 0.5 : -0.5, rng);
        }
        // drums: war drum on 1 and 3, lighter hits on the off-beats
        drum(s, t0, 0.9, 70, rng, 0.3);
        if (!last) {
            drum(s, t0 + 2 * beat, 0.7, 70, rng, 0.3);
            drum(s, t0 + 1.5 * beat, 0.25, 160, rng, 0.8);
            drum(s, t0 + 3.5 * beat, 0.25, 160, rng, 0.8);
            // Every fourth bar except the final one ends in a roll of four sixteenths on beat 4,
            // growing from 0.2 to 0.35 to lead into the next phrase.
            if (bar % 4 == 3)
                for (int k = 0; k < 4; ++k) drum(s, t0 + 3 * beat + k * beat / 4, 0.2 + 0.05 * k, 140, rng, 0.9);
        }
    }
    // Skips the two intro bars, as the melody's beats count from bar 3.
    const double melStart = 2 * 4 * beat;
    // The note is cut to 92 percent, but the horn's release outlasts the gap, so the line stays
    // joined: a one-beat note sounds for 0.61 s against a beat of 0.54 s.
    for (auto& n : mel) horn(s, melStart + n.beat * beat, n.len * beat * 0.92, mtof(n.midi), 0.16, 0.1);
    // a second voice an octave below in the B section for weight
    for (auto& n : mel)
        if (n.beat >= 32) horn(s, melStart + n.beat * beat, n.len * beat * 0.92, mtof(n.midi - 12), 0.08, -0.2);
    reverb(s, 0.22);
    // The 2 s fade-out covers the ringing of the last chord.
    return finish(s, 0.85, 0.01, 2.0);
}

void writeMp3(const std::string& path, const std::vector<short>& pcm) {
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, Rate);
    lame_set_out_samplerate(gf, Rate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_brate(gf, 96);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 0);
    // Applies the settings above, so it must follow them and come before any encoding. A negative
    // result means LAME rejected the combination.
    if (lame_init_params(gf) < 0) throw std::runtime_error("lame_init_params failed");
    const int frames = int(pcm.size() / 2);
    // LAME's worst case for one encode call is 1.25 bytes per frame plus 7200; the further 16384
    // leaves room for what the flush appends.
    std::vector<unsigned char> out(size_t(1.25 * frames + 7200) + 16384);
    // Returns the bytes written. The encoder holds back some input, so without the flush below the
    // end of the tune would be missing.
    int n = lame_encode_buffer_interleaved(gf, const_cast<short*>(pcm.data()), frames, out.data(), int(out.size()));
    if (n < 0) throw std::runtime_error("lame encode failed");
    int m = lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    if (m < 0) throw std::runtime_error("lame flush failed");
    out.resize(size_t(n + m));
    lame_close(gf);
    writeFile(path, std::vector<uint8_t>(out.begin(), out.end()));
}

}  // namespace

// Queues three jobs that do their synthesis only when run. The lambdas capture nothing and the
// generators keep no shared state, so the order of the jobs does not affect the sounds.
void soundJobs(std::vector<Job>& jobs) {
    jobs.push_back([](const Ctx& c) { writeMp3(c.path("./Scene/000Title/title1.mp3"), titleTune()); });
    jobs.push_back([](const Ctx& c) {
        writeWav(c.path("./Chi/chiLv0.wav"), swing());
        // Level 0 is the plain swing written above; levels 1 to 4 share one generator and differ
        // only by its argument.
        for (int lv = 1; lv <= 4; ++lv) writeWav(c.path("./Chi/chiLv" + std::to_string(lv) + ".wav"), chiRelease(lv));
        writeWav(c.path("./Chi2/chi2.wav"), chi2Sound());
    });
    jobs.push_back([](const Ctx& c) {
        writeWav(c.path("./Scene/000Title/sealII.wav"), gong());
        writeWav(c.path("./Scene/000Title/select.wav"), blip());
        writeWav(c.path("./Scene/000Title/start.wav"), fanfare());
        writeWav(c.path("./Scene/000Title/Mpopup.wav"), popup());
    });
}

}  // namespace ag
