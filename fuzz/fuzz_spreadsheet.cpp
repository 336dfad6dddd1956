// Spreadsheet files (rows beginning with "#"), read and split into fields as their callers do.
#include "FuzzDataSupport.h"

#include "engine/FileFunctions.h"
#include "engine/GTokenizer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchFolder() + "/sheet.csv";
    WriteFuzzFile(path, data, size);
    std::size_t fields = 0;
    for (const std::string& row : LoadSpreadsheet(path))
    {
        // The marker is still on the row here, so even a row without fields has one character.
        if (row.empty() || row[0] != '#' || row.find('\n') != std::string::npos)
        {
            std::abort();
        }
        GTokenizer tokenizer;
        tokenizer.Init(row.substr(1), ',');
        while (!tokenizer.AtEnd())
        {
            // The count runs on across rows, so a column meets different readers: after a first
            // row of four fields, the second starts at 4 % 3 = 1, with NextInt. Text thus reaches
            // the number readers as well.
            switch (fields++ % 3)
            {
            case 0:
                (void)tokenizer.NextString();
                break;
            case 1:
                (void)tokenizer.NextInt();
                break;
            default:
                (void)tokenizer.NextFloat();
                break;
            }
        }
    }
    return 0;
}
