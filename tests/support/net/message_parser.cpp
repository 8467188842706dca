#include "tests/support/net/message_parser.h"

#include <atomic>

#include "app/hot_update/hotvane_helper.h"
#include "base/reflection/describe.h"
#include "runtime/package/package.h"

namespace velk::test {
namespace {

struct NetworkMod {};

/// The type's method is added once, and calls the parser of the latest install, so that a method handle that a
/// parsing thread keeps stays good.
std::atomic<Value (*)(int, CodedInputStream*)> installed = nullptr;

Value ParseByInstalled(int id, CodedInputStream* input) {
    return installed.load()(id, input);
}

}  // namespace

std::string TextMessage::Body(const std::string& text) {
    Bytes body(CodedOutputStream::NestedSize(1, text.size()));
    CodedOutputStream(body).WriteString(1, text);
    return std::string(AsText(body));
}

Value TextMessage::Parse(int id, CodedInputStream* input) {
    const auto message = std::make_shared<TextMessage>(id);
    message->MergeFrom(*input);
    return message;
}

void TextMessage::MergeFrom(CodedInputStream& input) {
    while (input.ReadTag() != 0)
        text = input.ReadString();
}

void InstallParser(Value (*parse)(int, CodedInputStream*)) {
    installed = parse;
    static const std::shared_ptr<Package> package = [] {
        auto made = std::make_shared<Package>();
        made->Add<NetworkMod>("ZoEGame.ILNetworkMod").Method("Parse", &ParseByInstalled);
        return made;
    }();
    HotvaneHelper::Instance()->assembly = package;
}

}  // namespace velk::test
