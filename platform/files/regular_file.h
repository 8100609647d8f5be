#pragma once
// Opening files the game writes or reads in its data directory, where anything may stand in
// their place: a FIFO (an open would wait for ever), a device, a folder, or a link.
#include <sys/stat.h>

#include <filesystem>

namespace kt::files {

enum class Links { Follow, Refuse };

struct OpenedFile {
  int fd = -1;         // a regular file, in blocking mode; -1 on failure
  int error = 0;       // errno of the failing call (ELOOP: a link, refused); 0 when `st` says what is there
  struct stat st {};   // what was opened (or found in the file's place)
};

// Opens `path` with `flags` (O_CREAT makes it with `mode`) without ever blocking and keeps it
// only if it is a regular file. Links::Refuse: a link at the last component is neither
// followed nor created through (error ELOOP).
OpenedFile openRegular(const std::filesystem::path& path, int flags, mode_t mode, Links links);

// What stands at a path instead of a regular file, for messages: "a FIFO", "a directory", ...
const char* kindOf(mode_t mode);

}  // namespace kt::files
