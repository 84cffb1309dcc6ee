#pragma once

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
class ECompressionError : public EZlibError {};
class EDecompressionError : public EZlibError {};

class EStreamError : public EMapError
{
public:
    using EMapError::EMapError;
};
/// "Cannot create file <path>", or a message that says why, e.g. the disk is full.
class EFCreateError : public EStreamError
{
public:
    explicit EFCreateError(const std::string &path);
    EFCreateError(const std::string &path, const std::string &reason);
};
/// "Cannot open file <path>".
class EFOpenError : public EStreamError
{
public:
    explicit EFOpenError(const std::string &path);
};
