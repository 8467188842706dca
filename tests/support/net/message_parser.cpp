#include "tests/support/net/message_parser.h"

#include "app/hot_update/hotvane_helper.h"
#include "base/reflection/describe.h"
#include "runtime/package/package.h"

namespace velk::test {
namespace {

struct NetworkMod {};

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
    const auto package = std::make_shared<Package>();
    package->Add<NetworkMod>("ZoEGame.ILNetworkMod").Method("Parse", parse);
    HotvaneHelper::Instance()->assembly = package;
}

}  // namespace velk::test
