/*
 * Gathers commands that register through AddCommand, parses the command line with CLI11 and runs
 * the chosen one. Run turns each entry of the shared map into a subcommand whose callback fires
 * inside app.parse, so a command's exceptions reach Run's handlers. The runtime is shut down
 * afterwards, whether the command succeeded or failed.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "base/errors.h"
#include "cli/pack/command.h"
#include "runtime/scene/frame_loop.h"

namespace velk::pack {
namespace {

struct KnownCommand {
    Command command;
    Arguments arguments;
};

std::map<std::string, KnownCommand>& Commands() {
    // Built on first use, so registrations made during static initialization don't depend on the
    // order of source files.
    static std::map<std::string, KnownCommand> commands;
    return commands;
}

void Offer(CLI::App& app, KnownCommand& known) {
    CLI::App* parser = app.add_subcommand(known.command.name, known.command.summary);
    // Indexing makes an entry for an omitted option too, which lets commands look it up and find
    // an empty text.
    for (const auto& [name, help] : known.command.parameters)
        parser->add_option(name, known.arguments[name], help)->required(!name.starts_with('-'));
    parser->callback([&known] { known.command.run(known.arguments); });
}

int Run(int argc, char** argv) {
    CLI::App app("Prepares content for Velk.", "velk-pack");
    app.require_subcommand(1);
    for (auto& [name, known] : Commands())
        Offer(app, known);
    try {
        app.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (...) {
        std::fprintf(stderr, "%s\n", CurrentException()->what());
        return EXIT_FAILURE;
    }
}

}  // namespace

bool AddCommand(Command command) {
    // Copied first, because the same call moves the command away. A name already taken gives false
    // and keeps the earlier command.
    const std::string name = command.name;
    return Commands().try_emplace(name, KnownCommand{std::move(command)}).second;
}

}  // namespace velk::pack

int main(int argc, char** argv) {
    const int status = velk::pack::Run(argc, argv);
    velk::FrameLoop::Shutdown();
    return status;
}
