#include "SkinManifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quillet::skintest {

namespace {

// Splits on blanks; a field in double quotes keeps its blanks.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            const std::size_t end = line.find(' ', i);
            out.push_back(line.substr(i, end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return out;
}

bool ParseTokens(const std::string& text, std::vector<Token>& out, std::string& error) {
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        if (t[0] == '@') {
            Token tok;
            tok.fixed = true;
            const auto eq = t.find('=');
            tok.key = t.substr(1, eq - 1);
            if (std::sscanf(t.c_str() + eq + 1, "%d,%d,%d,%d", &tok.left, &tok.top, &tok.width, &tok.height) != 4) {
                error = "bad place " + t;
                return false;
            }
            out.push_back(tok);
            continue;
        }
        const auto colon = t.find(':');
        if (colon == std::string::npos) {
            error = "bad token " + t;
            return false;
        }
        const std::string section = t.substr(0, colon), key = t.substr(colon + 1);
        const auto dash = key.find('-');
        if (dash != std::string::npos && dash > 0) {
            const std::string prefix = key[0] == 'F' ? "F" : "";
            const int a = std::stoi(key.substr(prefix.size(), dash - prefix.size()));
            const int b = std::stoi(key.substr(dash + 1 + prefix.size()));
            for (int k = a; k <= b; ++k) out.push_back({section, prefix + std::to_string(k)});
        } else {
            out.push_back({section, key});
        }
    }
    return true;
}

}  // namespace

Manifest LoadManifest(const std::string& path, std::string& error) {
    Manifest m;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("file ", 0) == 0) {
            m.files.push_back(line.substr(5));
            continue;
        }
        const auto f = Fields(line);
        if (f.size() != 4) {
            error = "bad line: " + line;
            return {};
        }
        m.keys.push_back({f[0], f[1], f[2], f[3]});
    }
    return m;
}

std::vector<OverlapRule> LoadOverlapRules(const std::string& path, std::string& error) {
    std::vector<OverlapRule> rules;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(": ");
        if (colon == std::string::npos) {
            error = "bad line: " + line;
            return {};
        }
        const auto head = Fields(line.substr(0, colon));
        std::string body = line.substr(colon + 2);
        OverlapRule rule;
        if (head.size() == 2 && head[0] == "group") {
            rule.name = head[1];
            if (!ParseTokens(body, rule.others, error)) return {};
        } else if (head.size() == 3 && head[0] == "columns") {
            rule.name = head[1];
            rule.columnShift = std::stoi(head[2]);
            const auto bar = body.find('|');
            if (!ParseTokens(body.substr(0, bar), rule.columns, error)) return {};
            if (bar != std::string::npos && !ParseTokens(body.substr(bar + 1), rule.others, error)) return {};
        } else {
            error = "bad line: " + line;
            return {};
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

}  // namespace quillet::skintest
