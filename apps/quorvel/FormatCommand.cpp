// quorvel format: rewrites content files in the canonical form, or only lists those not in it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentFormatter.h"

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
        // Write beside the file and rename over it, so a failed write never leaves half a file.
        const std::string temporary = file + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << formatted;
            if (!out.flush()) {
                std::fprintf(stderr, "%s: cannot write %s\n", file.c_str(), temporary.c_str());
                status = 1;
                continue;
            }
        }
        std::error_code code;
        std::filesystem::rename(temporary, file, code);
        if (code) {
            std::fprintf(stderr, "%s: cannot replace the file: %s\n", file.c_str(), code.message().c_str());
            std::filesystem::remove(temporary, code);
            status = 1;
        }
    }
    return status;
}

}  // namespace quorvel
