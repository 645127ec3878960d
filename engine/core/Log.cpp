/*
 * Sends each line to standard output while echo is on, then to the one installed listener, if
 * there is one. Both settings are function-local statics, so they are ready even for a call made
 * during static initialisation. A capture installs its own listener and puts the previous one back
 * when it ends, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Listener& CurrentListener() {
    static Log::Listener listener;
    return listener;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "[info] ";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (Echo()) {
        std::fwrite(LevelTag(level), 1, std::char_traits<char>::length(LevelTag(level)), stdout);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        // Flushed at once, so a warning or error is not left in the buffer if the program then
        // dies.
        if (level != LogLevel::Info) std::fflush(stdout);
    }
    if (auto& l = CurrentListener()) l(level, text);
}

Log::Listener Log::SetListener(Listener listener) {
    auto old = std::move(CurrentListener());
    CurrentListener() = std::move(listener);
    return old;
}

void Log::SetEcho(bool toStdout) { Echo() = toStdout; }

LogCapture::LogCapture() {
    previous = Log::SetListener([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetListener(std::move(previous)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
