// An office module linked against a library of a folder that the test
// creates only after the first try to load it.
#include "tests/platform/office/FakeWordBackend.h"
#include "tests/platform/office/LateOfficeLibrary.h"
#include "platform/office/OfficeModule.h"

extern "C" __attribute__((visibility("default"))) WordBackend *BlocklabCreateOfficeBackend()
{
    auto office = std::make_shared<FakeOffice>();
    if (LateOfficeAnswer() != 42)
        office->Failures.emplace("Attach", OfficeError{OfficeStatus::Failed, QStringLiteral("wrong library")});
    return new FakeWordBackend(office);
}
