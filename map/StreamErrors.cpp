#include "StreamErrors.h"

EFCreateError::EFCreateError(const std::string &path)
    : EStreamError("Cannot create file " + path)
{
}

EFCreateError::EFCreateError(const std::string &path, const std::string &reason)
    : EStreamError("Cannot create file " + path + ": " + reason)
{
}

EFOpenError::EFOpenError(const std::string &path)
    : EStreamError("Cannot open file " + path)
{
}
