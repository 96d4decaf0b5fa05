// Any text handed to the project reader: it must read within bounds and never touch a case
// outside the 64.
#include "app/project_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data),
                                             static_cast<int>(size));
    ProjectFileReader reader(text);
    deviceTypeOfTag(reader.readLine());
    reader.readSettings();
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    reader.readCases(cases);
    if (cases.size() != CaseCount)
        __builtin_trap();
    return 0;
}
