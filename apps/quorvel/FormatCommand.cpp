// quorvel format: rewrites content files in the canonical form, or only lists those not in it.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/serialization/SafeFileWriter.h"

namespace quorvel {

int FormatCommand(const std::vector<std::string>& files, bool check) {
    int status = 0;
    for (const std::string& file : files) {
        std::string text, readError, formatted;
        if (!engine::ReadTextFile(file, text, readError)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), readError.c_str());
            status = 1;
            continue;
        }
        engine::ContentErrors errors;
        if (!engine::FormatContent(text, file, formatted, errors)) {
            PrintErrors(errors);
            status = 1;
            continue;
        }
        if (formatted == text) continue;
        if (check) {
            std::printf("%s: not in canonical form\n", file.c_str());
            status = 1;
            continue;
        }
        // Written beside the file and renamed over it, so a failed write never leaves half a file.
        std::string writeError;
        if (!engine::SafeFileWriter::Write(file, formatted, &writeError, engine::SafeFileWriter::Backup::None)) {
            std::fprintf(stderr, "%s\n", writeError.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace quorvel
