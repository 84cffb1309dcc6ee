#pragma once

#include <stdexcept>
#include <string>

/// Raised when the image list has no sheet of the name asked for.
class EPictureCollectionError : public std::runtime_error
{
public:
    /// Message: "Image '<name>' not found", with the name as asked.
    explicit EPictureCollectionError(const std::string &name) : std::runtime_error("Image '" + name + "' not found") {}
};
