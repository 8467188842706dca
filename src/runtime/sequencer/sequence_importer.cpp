/*
 * Turns decoded JSON into a sequence: the mapper fills the fields first, because `Link` then
 * checks, sorts and connects what was read.
 */
#include "runtime/assets/import/importer.h"
#include "runtime/sequencer/sequence_asset.h"

namespace velk {
namespace {

void BuildSequence(std::any& decoded, Import& import) {
    const Ref<SequenceAsset> sequence = import.Make<SequenceAsset>();
    import.Mapper().ReadFields(std::any_cast<const Json&>(decoded), sequence.BoxedTarget());
    sequence->Link();
}

}  // namespace

const Importer SEQUENCE_IMPORTER{DecodeJson, BuildSequence};

}  // namespace velk
