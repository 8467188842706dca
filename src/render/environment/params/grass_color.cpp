/*
 * Combines and blends grass colour sets by the same queue rules as the other environment parts.
 * The two plain colours are always processed, while the noise colours take part only when both
 * sides hold a full list. Otherwise the noise list of the set being worked on stays as it is.
 */
#include "render/environment/params/grass_color.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "render/environment/params/queue.h"

namespace velk::ES {
namespace {

// Presence is tested before size, because reading the size of a missing list is undefined.
bool BothFull(const GrassColor& a, const GrassColor& b) {
    return a.m_GrassNoiseColor && b.m_GrassNoiseColor && a.m_GrassNoiseColor->size() == GrassColor::NOISECOUNT &&
           b.m_GrassNoiseColor->size() == GrassColor::NOISECOUNT;
}

}  // namespace

GrassColor GrassColor::DefaultQueue(int queue) {
    GrassColor set;
    set.m_Queue = queue;
    return set;
}

void GrassColor::ResetToDefaultBase() {
    const GrassColor defaults;
    m_GrassLightColor = defaults.m_GrassLightColor;
    m_GrassSpecColor = defaults.m_GrassSpecColor;
    if (!m_GrassNoiseColor)
        m_GrassNoiseColor.emplace(NOISECOUNT);
    // Fills whatever length is there: a list of three stays at three, now black, and still does
    // not combine.
    std::ranges::fill(*m_GrassNoiseColor, Color::Black());
}

void GrassColor::CombineWith(const GrassColor& base) {
    m_Queue = std::min(m_Queue, base.m_Queue);
    m_GrassLightColor = m_GrassLightColor * base.m_GrassLightColor;
    m_GrassSpecColor = m_GrassSpecColor * base.m_GrassSpecColor;
    if (BothFull(*this, base))
        for (std::size_t i = 0; i < NOISECOUNT; ++i)
            (*m_GrassNoiseColor)[i] = (*m_GrassNoiseColor)[i] * (*base.m_GrassNoiseColor)[i];
}

void GrassColor::CheckAndCombineQueue(GrassColor& a, GrassColor& b) {
    CombineByQueue(a, b);
}

GrassColor GrassColor::Lerp(GrassColor a, GrassColor b, float t) {
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    // Starts as a copy of a, which carries over the queue and the noise list. If the lists cannot
    // be blended, a's noise holds until t reaches 1 and then switches to b's.
    GrassColor set = a;
    set.m_GrassLightColor = Math::Lerp(a.m_GrassLightColor, b.m_GrassLightColor, t);
    set.m_GrassSpecColor = Math::Lerp(a.m_GrassSpecColor, b.m_GrassSpecColor, t);
    if (BothFull(a, b))
        for (std::size_t i = 0; i < NOISECOUNT; ++i)
            (*set.m_GrassNoiseColor)[i] = Math::Lerp((*a.m_GrassNoiseColor)[i], (*b.m_GrassNoiseColor)[i], t);
    return set;
}

}  // namespace velk::ES
