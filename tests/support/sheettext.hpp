// Cue sheets (PDF) read back by `pdftotext -layout`: the pages with the heading
// and the "page N of M" label of their header, and table rows found by their
// fields.
#pragma once

#include "support/tools.hpp"

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct textpage {
    std::string heading;
    std::string label; ///< "page N of M"
    std::vector<std::string> lines;
};

inline std::vector<textpage> sheetpages(const std::string& pdf) {
    const std::string text = readback("pdftotext", {"-layout"}, pdf, "sheets.pdf");
    static const std::regex head(R"(^\s*(.*?)\s+(page \d+ of \d+)\s*$)");
    std::vector<textpage> pages;
    std::stringstream all(text);
    std::string pagetext;
    while (std::getline(all, pagetext, '\f')) {
        if (pagetext.find_first_not_of(" \n") == std::string::npos) continue;
        textpage page;
        std::stringstream ss(pagetext);
        std::string line;
        while (std::getline(ss, line)) {
            std::smatch m;
            if (page.label.empty() && std::regex_match(line, m, head)) {
                page.heading = m[1];
                page.label = m[2];
            }
            page.lines.push_back(line);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

/// A text matched as it stands.
inline std::string literal(std::string_view text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(std::string(text), special, R"(\$&)");
}

/// A table row as pdftotext lays it out: the fields given, in order, apart;
/// empty fields are left out.
inline std::regex rowpattern(const std::vector<std::string_view>& fields) {
    std::string p = R"(^\s*)";
    for (std::string_view f : fields)
        if (!f.empty()) p += literal(f) + R"((\s+|$))";
    return std::regex(p);
}

/// Every line that matches, with the index of its page.
inline std::vector<std::pair<size_t, std::string>> findlines(const std::vector<textpage>& pages,
                                                             const std::regex& pattern) {
    std::vector<std::pair<size_t, std::string>> hits;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const std::string& line : pages[p].lines)
            if (std::regex_search(line, pattern)) hits.emplace_back(p, line);
    return hits;
}

} // namespace testsupport
