/*
 * Draws numbers from one shared generator, or from an injected function when one is set. The float
 * calls scale the result of Unit; the int Range does so only with an injected source and otherwise
 * draws from the generator directly. InitState reseeds the generator and has no effect on an
 * injected source.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
std::function<float()>& Source() {
    static std::function<float()> source;
    return source;
}
float Unit() {
    if (auto& source = Source()) {
        float v = source();
        return v < 0 ? 0 : (v > 1 ? 1 : v);
    }
    // 24 random bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
    std::uniform_int_distribution<std::uint32_t> bits(0, 1u << 24);
    return static_cast<float>(bits(Generator())) / static_cast<float>(1u << 24);
}
} // namespace

float Random::Range(float min, float max) { return min + (max - min) * Unit(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    if (Source()) {
        const float u = Unit();
        int v = min + static_cast<int>(u * static_cast<float>(max - min));
        // With Range(0, 3), u = 0.5 gives 1, while u = 1 gives 3, which is pulled back to 2.
        return v >= max ? max - 1 : v;
    }
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

float Random::value() { return Unit(); }

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

void Random::SetSource(std::function<float()> source) { Source() = std::move(source); }

} // namespace engine
