#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

/// Base of every failure the map code reports; what() is the message shown to the user.
class EMapError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EZlibError : public EMapError
{
public:
    EZlibError() : EMapError("error") {}
};
class ECompressionError : public EZlibError
{};
class EDecompressionError : public EZlibError
{};

class EStreamError : public EMapError
{
public:
    using EMapError::EMapError;
};
/// "Cannot create file <path>", followed by ": <reason>" when a reason is given.
class EFCreateError : public EStreamError
{
public:
    explicit EFCreateError(const std::string &path, const std::string &reason = {});
};
/// "Cannot open file <path>", followed by ": <reason>" when a reason is given.
class EFOpenError : public EStreamError
{
public:
    explicit EFOpenError(const std::string &path, const std::string &reason = {});
};

/// A save that stopped before replacing a map because the Trash could not keep a copy of it:
/// "回收站无法收下被替换的地图 <path>（<cause>），地图未保存" (the error box adds the full stop).
class ETrashRefusal : public EMapError
{
public:
    ETrashRefusal(const std::string &path, const std::string &cause);
};

/// A path as the file messages show it: absolute and without "." or ".." parts.
std::string MessagePath(const std::filesystem::path &path);

/// Why a file operation failed, for the reason part of a file message. Empty for a missing
/// file or folder, which the plain message already says.
std::string ErrorCause(int error);
