#include "cli/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cli/TerminalText.h"

namespace lootforge::cli {
namespace {

// CLI11's help with the command's own usage line, which names the arguments
// as the rest of the tool's texts do.
class UsageFormatter : public CLI::Formatter {
public:
    explicit UsageFormatter(std::string usage) : usage_(std::move(usage)) {}
    std::string make_usage(const CLI::App*, std::string) const override { return "Usage: " + usage_ + "\n"; }

private:
    std::string usage_;
};

}  // namespace

CommandLine::CommandLine(std::string name, std::string description, std::string usage)
    : app_(std::move(description), std::move(name)), usage_(std::move(usage)) {
    app_.formatter(std::make_shared<UsageFormatter>(usage_));
    // A repeated option takes its last value, as the commands always did.
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::optional<int> CommandLine::parse(int argc, char** argv) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> args(argv, argv + argc);
    std::reverse(args.begin(), args.end());
    try {
        app_.parse(std::move(args));
    } catch (const CLI::CallForHelp&) {
        const std::string help = app_.help();
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        // The message quotes the user's arguments: control characters are escaped.
        std::fprintf(stderr, "%s: %s\nUsage: %s\n", app_.get_name().c_str(), terminalText(e.what()).c_str(),
                     usage_.c_str());
        return 1;
    }
    return std::nullopt;
}

}  // namespace lootforge::cli
