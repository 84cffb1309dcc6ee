#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace maptest
{
using Bytes = std::vector<std::uint8_t>;

/// A fresh folder under the system temporary folder, removed with everything in it.
class TTempDir
{
public:
    explicit TTempDir(const std::filesystem::path &base = std::filesystem::temp_directory_path())
    {
        std::string pattern = (base / "maptest-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TTempDir() { std::filesystem::remove_all(FPath); }
    TTempDir(const TTempDir &) = delete;
    TTempDir &operator=(const TTempDir &) = delete;

    const std::filesystem::path &Path() const { return FPath; }
    std::filesystem::path operator/(const std::string &name) const { return FPath / name; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(FPath))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path FPath;
};

inline Bytes ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A zlib stream of `content` made independently of the code under test, at any level and
/// optionally with a preset dictionary.
inline Bytes Zlib(std::span<const std::uint8_t> content, int level = 9,
                  std::optional<std::string> dictionary = std::nullopt)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    if (dictionary)
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(dictionary->data()),
                             static_cast<uInt>(dictionary->size()));
    Bytes out(deflateBound(&stream, static_cast<uLong>(content.size())));
    stream.next_in = const_cast<Bytef *>(content.data());
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    out.resize(stream.total_out);
    return out;
}

/// Bytes 1, 2, 3 ... wrapping before 0, so every byte of a loaded image is non-zero and
/// differs from its neighbours.
inline Bytes Pattern(std::size_t size, std::uint8_t start = 1)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(1 + (start + i) % 251);
    return bytes;
}

inline Bytes RandomBytes(std::size_t size, unsigned seed = 7)
{
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto &b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

/// A forked child and the pipe it reports through.
struct TChild
{
    pid_t Pid = -1;
    int Report = -1;
};

/// Starts `body` in a forked child, where it may change what the process may do (limits,
/// signals, user) without touching the test; FinishChild says how it ended.
inline TChild StartChild(const std::function<void()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string message = "no exception";
        try {
            body();
        } catch (const std::exception &error) {
            message = error.what();
        }
        const ssize_t written = ::write(fds[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    return {child, fds[0]};
}

/// Waits for a child of StartChild and returns what happened there: the message of the
/// exception it threw, "no exception", or "killed by signal N".
inline std::string FinishChild(const TChild &child)
{
    if (child.Pid < 0)
        return "pipe failed";
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = ::read(child.Report, buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(child.Report);
    int status = 0;
    ::waitpid(child.Pid, &status, 0);
    return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : message;
}

/// Runs `body` in a forked child and returns how it ended (FinishChild).
inline std::string RunInChild(const std::function<void()> &body)
{
    return FinishChild(StartChild(body));
}
} // namespace maptest
