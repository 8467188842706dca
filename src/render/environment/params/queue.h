#pragma once

namespace velk::ES {

/// Combines whichever of the two sets has the higher queue onto the other, so that both hold absolute values at the
/// lower queue; equal queues are left alone.
template <class Set>
void CombineByQueue(Set& a, Set& b) {
    if (b.m_Queue < a.m_Queue)
        a.CombineWith(b);
    else if (a.m_Queue < b.m_Queue)
        b.CombineWith(a);
}

}  // namespace velk::ES
