#pragma once

#include <vector>

#include "base/wire/coded_stream.h"

namespace velk::ZoEGame::Message {

struct FieldView;

/// Anything that travels in protocol-buffer encoding.
class IMessage {
public:
    virtual ~IMessage() = default;

    virtual void WriteTo(CodedOutputStream& output) const = 0;
    /// Reads fields up to the input's current limit.
    virtual void MergeFrom(CodedInputStream& input) = 0;
    virtual void Reset() = 0;

    /// Override it to show the fields in debug dumps (field_view.h).
    virtual void VisitFields(FunctionRef<void(const FieldView&)> /*visit*/) const {}
};

/// A message that fills a frame by itself. The concrete ones belong to the hot-update code.
class MessageBase : public IMessage {
public:
    /// What the frame's header calls it.
    virtual int MessageID() const { return 0; }
};

}  // namespace velk::ZoEGame::Message
