#include <nlohmann/json.hpp>

#include "base/errors.h"
#include "base/json/json.h"

namespace velk {

/// Grows the tree from the reader's events.
class JsonBuilder final : public nlohmann::json::json_sax_t {
public:
    Json TakeRoot() { return std::move(m_root); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }

    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool end_array() override { return Close(); }
    bool end_object() override { return Close(); }

    bool key(std::string& name) override {
        std::get<Json::Object>(m_open.back().m_value).push_back({std::move(name), {}});
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // What was last read is left out: the text may hold a token or a password.
        const std::string_view message = error.what();
        const std::size_t start = message.find("] ") + 2;
        throw FormatException("Bad JSON: " + std::string(message.substr(start, message.find("; last read") - start)));
    }

private:
    bool Add(Json value) {
        if (m_open.empty())
            m_root = std::move(value);
        else if (auto* items = std::get_if<Json::Array>(&m_open.back().m_value))
            items->push_back(std::move(value));
        else
            std::get<Json::Object>(m_open.back().m_value).back().value = std::move(value);
        return true;
    }

    bool Open(Json container) {
        if (m_open.size() == Json::MAX_DEPTH)
            throw FormatException("Bad JSON: it is nested too deeply.");
        m_open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        Json container = std::move(m_open.back());
        m_open.pop_back();
        return Add(std::move(container));
    }

    Json m_root;
    std::vector<Json> m_open;
};

Json Json::Parse(std::string_view text) {
    // The reader takes a zero byte for the end of the text, which would let anything after it pass; a zero byte is
    // never valid JSON, not even inside a string.
    if (text.find('\0') != std::string_view::npos)
        throw FormatException("Bad JSON: it holds a zero byte.");
    JsonBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return builder.TakeRoot();
}

}  // namespace velk
