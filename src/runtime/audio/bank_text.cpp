/*
 * Turns the text description of a bank into the same `BankContents` that reading a bank file
 * gives. `BankText::Parse` makes a `Parser` for a single run, which cuts each line into words and
 * hands them to `Statement`. The statements fill `m_bank` from top to bottom: a setting goes to
 * the event named last and a curve to that event's last parameter, so the order of lines matters
 * and their indentation does not. At the end the result goes through `BankFile` and back for its
 * checks.
 */
#include "runtime/audio/bank_text.h"

#include <cmath>
#include <map>

#include "base/errors.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"

namespace velk {
namespace {

class Parser {
public:
    explicit Parser(FunctionRef<Bytes(const std::string&)> readSound) : m_readSound(readSound) {}

    BankContents Run(std::string_view text) {
        const std::vector<std::string> lines = SplitLines(WithoutByteOrderMark(text));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_line = static_cast<int>(i) + 1;
            // Without a `#`, `find` gives `npos` and `substr` keeps the whole line. A `#` cuts
            // anywhere, so a name cannot hold one, nor a space or tab, as there is no quoting.
            const std::string_view content = Trim(std::string_view(lines[i]).substr(0, lines[i].find('#')));
            if (!content.empty())
                Statement(Split(content, " \t", EmptyPieces::Drop));
        }
        // From here on a fault belongs to the whole text, and 0 makes `Fail` leave out the line
        // number.
        m_line = 0;
        if (m_bank.name.empty())
            Fail("The description names no bank.");
        for (const BankEvent& event : m_bank.events)
            if (event.sounds.empty())
                Fail(Format("The event '{0}' has no sound.", event.path));
        // The file's own checks catch what is left, such as ranges and twice-named events.
        try {
            return BankFile::Decode(BankFile::Encode(m_bank));
        } catch (const FormatException& error) {
            Fail(error.Message());
        }
    }

private:
    using Words = std::vector<std::string>;

    [[noreturn]] void Fail(const std::string& message) const {
        throw FormatException(m_line > 0 ? Format("Line {0}: {1}", m_line, message) : message);
    }

    float Number(const std::string& word) const {
        const std::optional<float> value = TryParse<float>(word);
        if (!value || !std::isfinite(*value))
            Fail(Format("'{0}' is no number.", word));
        return *value;
    }

    // `least` and `most` count the values after the keyword, which is `words[0]` itself; hence the
    // 1 added to both. For `sound`, 1 to 2 values means 2 or 3 words.
    void Expect(const Words& words, std::size_t least, std::size_t most) const {
        if (words.size() < least + 1 || words.size() > most + 1)
            Fail(Format("'{0}' takes {1} to {2} values.", words[0], least, most));
    }

    BankEvent& Event(const Words& words) {
        if (m_bank.events.empty())
            Fail(Format("'{0}' comes before any event.", words[0]));
        return m_bank.events.back();
    }

    BankParameter& Parameter(const Words& words) {
        BankEvent& event = Event(words);
        if (event.parameters.empty())
            Fail(Format("'{0}' comes before any parameter of the event.", words[0]));
        return event.parameters.back();
    }

    std::vector<BankCurvePoint> Curve(const Words& words) const {
        // A keyword and whole pairs make an odd count of at least 3. `volumecurve 0 0.2 1 1` has 5
        // words and gives the points (0, 0.2) and (1, 1).
        if (words.size() < 3 || words.size() % 2 == 0)
            Fail(Format("'{0}' takes pairs of values.", words[0]));
        std::vector<BankCurvePoint> curve;
        for (std::size_t i = 1; i + 1 < words.size(); i += 2)
            curve.push_back({Number(words[i]), Number(words[i + 1])});
        return curve;
    }

    std::uint32_t Sound(const std::string& name) {
        // The size before the append is the index a new sound will get. For a known name
        // `try_emplace` changes nothing and gives the earlier index, so two events naming
        // `click.wav` share one entry.
        const auto [found, isNew] = m_sounds.try_emplace(name, static_cast<std::uint32_t>(m_bank.sounds.size()));
        if (isNew)
            m_bank.sounds.push_back({name, m_readSound(name)});
        return found->second;
    }

    void Statement(const Words& words) {
        const std::string& keyword = words[0];
        if (keyword == "bank") {
            Expect(words, 1, 1);
            if (!m_bank.name.empty())
                Fail("The bank is named twice.");
            m_bank.name = words[1];
        } else if (keyword == "event") {
            Expect(words, 1, 1);
            m_bank.events.push_back({words[1]});
        } else if (keyword == "sound") {
            Expect(words, 1, 2);
            // Fetched before `Sound` runs, so a `sound` line ahead of any event fails without
            // reading the file. `Sound` appends to the bank's sounds, not its events, so the
            // reference stays good.
            BankEvent& event = Event(words);
            event.sounds.push_back({Sound(words[1]), words.size() > 2 ? Number(words[2]) : 1});
        } else if (keyword == "parameter") {
            Expect(words, 4, 4);
            // The braces fill `BankParameter` in the order of its fields, so moving a field there
            // changes what these values mean.
            Event(words).parameters.push_back({words[1], Number(words[2]), Number(words[3]), Number(words[4])});
        } else if (keyword == "volumecurve") {
            Parameter(words).volumeCurve = Curve(words);
        } else if (keyword == "pitchcurve") {
            Parameter(words).pitchCurve = Curve(words);
        } else {
            EventSetting(words);
        }
    }

    void EventSetting(const Words& words) {
        const std::string& keyword = words[0];
        if (keyword == "bus") {
            Expect(words, 1, 1);
            Event(words).bus = words[1];
        } else if (keyword == "volume") {
            Expect(words, 1, 1);
            Event(words).volume = Number(words[1]);
        } else if (keyword == "pitch") {
            Expect(words, 1, 1);
            Event(words).pitch = Number(words[1]);
        } else if (keyword == "loop") {
            Expect(words, 0, 0);
            Event(words).loop = true;
        } else if (keyword == "3d") {
            Expect(words, 2, 2);
            BankEvent& event = Event(words);
            event.is3D = true;
            event.minDistance = Number(words[1]);
            event.maxDistance = Number(words[2]);
        } else if (keyword == "fadeout") {
            Expect(words, 1, 1);
            Event(words).fadeOut = Number(words[1]);
        } else {
            Fail(Format("'{0}' is no statement of a bank.", keyword));
        }
    }

    FunctionRef<Bytes(const std::string&)> m_readSound;
    BankContents m_bank;
    std::map<std::string, std::uint32_t> m_sounds;
    int m_line = 0;
};

}  // namespace

BankContents BankText::Parse(std::string_view text, FunctionRef<Bytes(const std::string&)> readSound) {
    return Parser(readSound).Run(text);
}

}  // namespace velk
