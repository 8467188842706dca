/*
 * Times masking listed words with asterisks in 10,000 generated lines, by BadWordSearcher on
 * compiled tables and by a plain automaton with hashed edges. The same words reach the first as
 * UTF-8 text, one to a line, and the second as UTF-16 strings. Every line must come out the same
 * from both before the timing starts, or the benchmark throws. Compiling the list is measured once
 * on its own and reported apart.
 */
#include <deque>
#include <unordered_map>

#include "base/random.h"
#include "base/text/format.h"
#include "base/text/utf.h"
#include "bench/support/comparison.h"
#include "features/moderation/bad_word_searcher.h"
#include "features/moderation/search_word_creator.h"
#include "runtime/system/clock.h"

namespace velk::bench {
namespace {

/// From 3,500 characters, the first of them the most common.
std::u16string ChineseText(Random& random, int length) {
    std::u16string text;
    // The inner draw sets the bound for the outer one, so low offsets come up most: a bound of 10
    // allows only 0x4E00 to 0x4E09. The highest result is 0x5BAB, so each character is a single
    // UTF-16 unit.
    for (int i = 0; i < length; ++i)
        text += static_cast<char16_t>(0x4E00 + random.Range(0, random.Range(1, 3501)));
    return text;
}

/// One Aho-Corasick automaton for all the words, with a hash map of edges in each state.
class HashAutomaton {
public:
    explicit HashAutomaton(const std::vector<std::u16string>& words) {
        for (const std::u16string& word : words) {
            int state = 0;
            for (const char16_t unit : word) {
                // The size of m_states is the index the next state will have, and it is used only
                // if the edge is new. After "ab" has made states 1 and 2, "ac" reuses 1 and adds
                // 3.
                state = m_states[state].edges.try_emplace(unit, m_states.size()).first->second;
                m_states.resize(std::max<std::size_t>(m_states.size(), state + 1));
            }
            m_states[state].longest = word.size();
        }
        // Goes breadth first, because a failure link leads to a shallower state, whose own link
        // and length must be final before they are used here.
        for (std::deque<int> waiting{0}; !waiting.empty(); waiting.pop_front()) {
            for (const auto& [unit, next] : m_states[waiting.front()].edges) {
                State& child = m_states[next];
                // Children of the root must fail to the root outright. Step from the root would
                // find the child itself, and Step would then circle for ever.
                child.failure = waiting.front() == 0 ? 0 : Step(m_states[waiting.front()].failure, unit);
                // Picks up words that end inside a longer one: with "abcd" and "bc", the state for
                // "abc" gets 2 from the state for "bc".
                child.longest = std::max(child.longest, m_states[child.failure].longest);
                waiting.push_back(next);
            }
        }
    }

    std::string Replace(std::string_view text) {
        ToUtf16(text, m_units);
        int state = 0;
        for (auto unit = m_units.begin(); unit != m_units.end(); ++unit) {
            state = Step(state, *unit);
            // Covers the longest word ending at this unit, and with it the shorter ones; a length
            // of 0 fills nothing. Only units already read are overwritten, so the masking does not
            // disturb the search.
            std::fill(unit + 1 - m_states[state].longest, unit + 1, u'*');
        }
        return ToUtf8(m_units);
    }

private:
    struct State {
        std::unordered_map<char16_t, int> edges;
        int failure = 0;
        std::size_t longest = 0;
    };

    int Step(int state, char16_t unit) const {
        for (;; state = m_states[state].failure) {
            if (const auto edge = m_states[state].edges.find(unit); edge != m_states[state].edges.end())
                return edge->second;
            if (state == 0)
                return 0;
        }
    }

    // Starts with the root, state 0.
    std::vector<State> m_states{1};
    std::u16string m_units;
};

}  // namespace

VELK_BENCHMARK(WordSearch) {
    Random random(1);
    std::vector<std::u16string> words(25'000);
    std::string list;
    for (std::u16string& word : words)
        list += ToUtf8(word = ChineseText(random, random.Range(2, 7))) + "\n";

    std::vector<std::string> lines(10'000);
    for (std::string& line : lines) {
        const std::u16string& word = words[random.Range(0, 25'000)];
        // Swaps in a word of 2 to 6 characters for as many others, starting at 53 at the latest,
        // so the line keeps its 60 characters and holds at least one listed word.
        line = ToUtf8(ChineseText(random, 60).replace(random.Range(0, 54), word.size(), word));
    }

    const double started = Clock::Current().Elapsed();
    const std::vector<SearchWordData> tables = CompileWordList(list);
    const double compileSeconds = Clock::Current().Elapsed() - started;
    ZoEGame::BadWordSearcher searcher;
    searcher.Attach(MakeWordAsset(tables));
    HashAutomaton automaton(words);

    for (const std::string& line : lines)
        if (searcher.Replace(line, u'*') != automaton.Replace(line))
            throw InvalidOperationException("The two sides disagree on " + line);

    const auto overAllLines = [&](auto replace) {
        return [&lines, replace] {
            for (const std::string& line : lines)
                benchmark::DoNotOptimize(replace(line));
        };
    };
    Compare({.target = 1}, overAllLines([&](const std::string& line) { return searcher.Replace(line, u'*'); }),
            overAllLines([&](const std::string& line) { return automaton.Replace(line); }));
    Report(Format("compiling 25,000 words took {0:F2} s", compileSeconds));
}

}  // namespace velk::bench
