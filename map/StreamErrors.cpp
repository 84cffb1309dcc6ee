/*
 * Builds the messages of the file and Trash errors and turns errno values into reason text. An
 * empty reason leaves the bare message, with no trailing colon.
 */
#include "StreamErrors.h"

#include <cerrno>
#include <cstring>

namespace
{
std::string WithReason(std::string message, const std::string &reason)
{
    // For example, "Cannot open file /a/b" with the reason "the name is too long" becomes "Cannot
    // open file /a/b: the name is too long".
    if (!reason.empty())
        message.append(": ").append(reason);
    return message;
}
} // namespace

EFCreateError::EFCreateError(const std::string &path, const std::string &reason)
    : EStreamError(WithReason("Cannot create file " + path, reason))
{
}

EFOpenError::EFOpenError(const std::string &path, const std::string &reason)
    : EStreamError(WithReason("Cannot open file " + path, reason))
{
}

ETrashRefusal::ETrashRefusal(const std::string &path, const std::string &cause)
    : EMapError("回收站无法收下被替换的地图 " + path + "（" + cause + "），地图未保存")
{
}

std::string MessagePath(const std::filesystem::path &path)
{
    // Made absolute against the working directory, then "." and ".." are removed as text, without
    // following links.
    return std::filesystem::absolute(path).lexically_normal().string();
}

std::string ErrorCause(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        // An empty cause, so WithReason adds nothing to the plain message.
        return {};
    case ENOSPC:
    case EDQUOT:
        return "the disk is full, the file could not be written completely";
    case EFBIG:
        return "the file size limit was reached, the file could not be written completely";
    case ENAMETOOLONG:
        return "the name is too long";
    default:
        // Any other code uses the C library's text for it.
        return std::strerror(error);
    }
}
