#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace maptest
{
/// The key=value lines of a .trashinfo file, its group line under "group".
inline std::map<std::string, std::string> TrashInfoFields(const std::filesystem::path &info)
{
    std::map<std::string, std::string> fields;
    std::ifstream in(info);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            fields["group"] = line;
        else
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

/// A Path= value decoded as a file manager decodes it before a restore.
inline std::filesystem::path PercentDecoded(const std::string &value)
{
    std::string decoded;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            decoded += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += value[i];
        }
    }
    return decoded;
}

/// Restores the entry `name` of the trash at `trash` as a file manager does: moved back to
/// the path its info gives, the info removed. Returns that path.
inline std::filesystem::path RestoreFromTrash(const std::filesystem::path &trash, const std::string &name)
{
    const std::filesystem::path info = trash / "info" / (name + ".trashinfo");
    const std::filesystem::path original = PercentDecoded(TrashInfoFields(info).at("Path"));
    std::filesystem::rename(trash / "files" / name, original);
    std::filesystem::remove(info);
    return original;
}
} // namespace maptest
