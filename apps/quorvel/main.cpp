// quorvel: runs, checks and describes content. This file parses the command line and hands it to
// the command's own file (RunCommand.cpp, ValidateCommand.cpp, ...).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "DemoComponents.h"
#include "apps/common/CommandLine.h"
#include "engine/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/GameTypes.h"
#include "kit/KitTypes.h"

namespace {

// Runs first in main, so the one global registry already holds engine, kit, game and demo types
// when a command starts.
void RegisterAllTypes() {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
    quorvel::RegisterDemoTypes();
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAllTypes();
    CLI::App app{"quorvel: runs, checks and describes game content", "quorvel"};
    // Exactly one command per call: parse throws when none is given, so the dispatch at the end
    // can rely on a chosen one.
    app.require_subcommand(1);

    // The options below are bound by reference, so parse writes straight into these fields. They
    // must outlive app.parse, and a field whose option is absent keeps its initial value.
    quorvel::RunCommandOptions runOptions;
    CLI::App* run = app.add_subcommand("run", "run a scene (headless: a summary is printed at the end)");
    run->add_option("scene", runOptions.scene, "scene name from project.json, or a .scene.json file")->required();
    run->add_flag("--headless", runOptions.run.headless,
                  "run without a window (also the case when there is no display)");
    // The check runs inside parse, so --frames 0 ends as a parse error and never reaches
    // RunCommand.
    run->add_option("--frames", runOptions.frames, "number of frames (default: 600 headless, until closed in a window)")
        ->check(apps::WholeNumberAtLeast(1));
    run->add_option("--fixed-dt", runOptions.run.frameTime,
                    "seconds per frame (default: 1/60 headless, real time in a window)")
        ->check(apps::SecondsAboveZero());
    // The option's pointer is kept because --screenshot-frame names it as a requirement.
    CLI::Option* screenshot = run->add_option("--screenshot", runOptions.run.screenshot,
                                              "write a frame as a PNG (drawn offscreen when headless)");
    // With needs, --screenshot-frame 5 without --screenshot is refused instead of being silently
    // ignored.
    run->add_option("--screenshot-frame", runOptions.run.screenshotFrame, "the frame to write (default: the last)")
        ->check(apps::WholeNumberAtLeast(1))
        ->needs(screenshot);
    // The match is exact, including case: "Software" is refused.
    run->add_option("--renderer", runOptions.run.renderer, "accelerated (falls back to software) or software")
        ->check(CLI::IsMember({"accelerated", "software"}));
    run->add_option("--assets", runOptions.assetsDir,
                    "the assets folder (default: for a scene file, the nearest folder above it with a project.json; "
                    "else assets)");
    run->add_option("--data-dir", runOptions.dataDir, "where save files go (default: the user's data folder)");
    // Two spellings of one option; either fills the same field.
    run->add_option("--input-script,--input", runOptions.run.inputScript,
                    "an input script to replay (see docs/formats.md)");

    // Used by validate alone; run keeps its folder in runOptions.assetsDir.
    std::string assetsDir;

    // Shared by validate and format. Only the command named on the command line fills it, so their
    // lists can't mix. As a required positional it takes one or more paths.
    std::vector<std::string> files;
    CLI::App* validate = app.add_subcommand("validate", "check content files; one line per fault");
    validate->add_option("files", files, "scene, prefab, asset or project files")->required();
    validate->add_option("--assets", assetsDir, "the assets folder (default: the nearest with project.json)");

    bool json = false;
    CLI::App* catalogue = app.add_subcommand("catalogue", "list every type with its fields and methods");
    catalogue->add_flag("--json", json, "as JSON");

    std::string schemaDir;
    CLI::App* schema = app.add_subcommand("schema", "write JSON Schema files for editors");
    schema->add_option("dir", schemaDir, "output folder")->required();

    bool check = false;
    CLI::App* format = app.add_subcommand("format", "rewrite content files in the canonical form");
    format->add_option("files", files, "content files")->required();
    format->add_flag("--check", check, "only report files that are not canonical");

    // A first word that is neither an option nor a command is named as such, rather than taken
    // for a missing command.
    if (argc == 1) {
        std::fprintf(stderr,
                     "quorvel: a command is needed: run, validate, catalogue, schema or format\nRun 'quorvel --help' "
                     "for the options.\n");
        return 2;
    }
    // Options such as --help start with a dash and go straight on to parse. An empty first
    // argument has '\0' here, so it is looked up like any other word and reported as unknown.
    if (argv[1][0] != '-') {
        const std::string word = argv[1];
        bool known = false;
        // The empty filter asks for every registered command. The overload without an argument
        // lists only those already parsed, which before app.parse is none.
        for (const CLI::App* command : app.get_subcommands({})) known = known || command->get_name() == word;
        if (!known) {
            std::fprintf(stderr,
                         "quorvel: unknown command '%s'; the commands are run, validate, catalogue, schema and "
                         "format\nRun 'quorvel --help' for the options.\n",
                         word.c_str());
            return 2;
        }
    }
    try {
        // Help requests arrive as exceptions too, and their types derive from ParseError. They
        // must be caught before it, or --help would be reported as a mistake in the command line.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return apps::ReportParseError("quorvel", e);
    }

    // A command's App converts to true once parse has met its name. The value returned by the
    // command's function becomes the exit code of the process.
    if (*run) return quorvel::RunCommand(runOptions);
    if (*validate) return quorvel::ValidateCommand(files, assetsDir);
    if (*catalogue) return quorvel::CatalogueCommand(json);
    if (*schema) return quorvel::SchemaCommand(schemaDir);
    if (*format) return quorvel::FormatCommand(files, check);
    return 2;
}
