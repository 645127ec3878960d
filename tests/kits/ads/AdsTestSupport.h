/*
 * Parses the ad record on disk into entries, so that tests can look at them or count them. Nothing
 * is cached: every read or count opens the file again and sees the lines written up to that
 * moment.
 */
#pragma once
// Reading back what the ad stand-in recorded and drew.
#include "kits/ads/AdsLog.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ads_testing {

struct LogEntry {
    std::string kind, format, unit, detail;
};

// A record that does not exist gives an empty list, because the stream fails to open and the first
// getline ends the loop.
inline std::vector<LogEntry> ReadAdsLog() {
    std::vector<LogEntry> out;
    std::ifstream in(kits::ads::AdsLog::File());
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t')) fields.push_back(field);
        // Pads a short line to five fields so that the indexing below stays in range. A line
        // ending in a tab needs it too, since getline gives no field after the last tab. Field 0
        // is not passed on.
        fields.resize(5);
        for (auto& f : fields)
            if (f == "-") f.clear();  // the record writes an empty field as "-"
        out.push_back({fields[1], fields[2], fields[3], fields[4]});
    }
    return out;
}

// All three values must match exactly. ReadAdsLog has already turned "-" into empty text, so pass
// "" to match a field that was recorded as empty.
inline size_t CountAdsLog(const std::string& kind, const std::string& format, const std::string& detail) {
    size_t n = 0;
    for (const auto& e : ReadAdsLog()) n += e.kind == kind && e.format == format && e.detail == detail;
    return n;
}

}  // namespace ads_testing
