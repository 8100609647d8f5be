/*
 * Registers an SQLite file layer that hands the file work to the default layer and keeps in memory
 * what each tracked file held at its last sync. SQLite calls the free functions, which find the
 * default layer's file behind ours; xSync and xDelete also report to the PowerCutVfs object, and
 * cutPower writes its record into another folder for a test to open. The layer's state is global,
 * so only one PowerCutVfs may exist at a time, and connections opened through it must be closed
 * before it goes.
 */
#include "power_cut_vfs.h"

#include <sqlite3.h>

#include <fstream>
#include <new>

namespace kt::test {
namespace {


// The callbacks are plain functions and reach the default layer and the object through these two
// pointers. The constructor sets both before the layer is registered, so no callback runs without
// them.
sqlite3_vfs* gReal = nullptr;
PowerCutVfs* gOwner = nullptr;

// Our file, followed in the same allocation by the default layer's own.
struct File {
  // Must stay the first member: SQLite hands back a pointer to this header, and fileOf casts it to
  // the whole File.
  sqlite3_file header;
  std::string* path;  // tracked files only, else null
  // The default layer's file starts right after this struct; szOsFile in the constructor asks
  // SQLite for room for both.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + sizeof(File)); }
};

File* fileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return fileOf(f)->real(); }

// The whole file as it stands, read through the default layer.
std::string currentBytes(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  // An empty file gives an empty string, which is recorded like other contents and comes back as a
  // file of zero bytes.
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK || size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A short read zero-fills the rest, as a torn write would.
  const int rc = real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0);
  return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? bytes : std::string();
}

int xClose(sqlite3_file* f) {
  const int rc = realOf(f)->pMethods->xClose(realOf(f));
  // Frees only the path, which may be null; the memory of the File itself belongs to SQLite. The
  // record in the owner stays, so cutPower still works after a close.
  delete fileOf(f)->path;
  return rc;
}
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return realOf(f)->pMethods->xRead(realOf(f), out, n, at); }
int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  // The record is left alone here: written bytes do not count as surviving until the next xSync.
  return realOf(f)->pMethods->xWrite(realOf(f), in, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
// Whatever was written before the sync began is on disk once it returns. The disk itself is
// not asked: what survives a cut is this record, and a real sync on a disk busy with other
// writes (a build's) can take seconds, which would test the disk instead of when the store syncs.
int xSync(sqlite3_file* f, int) {
  // The content is read before the owner is told, so the owner's lock is not held during the read.
  if (fileOf(f)->path != nullptr) gOwner->synced(*fileOf(f)->path, currentBytes(realOf(f)));
  return SQLITE_OK;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int xUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return realOf(f)->pMethods->xFetch(realOf(f), at, n, out); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), at, p); }

// Version 3 tells SQLite that the table includes the shared memory calls, which the write-ahead
// log uses, and also xFetch and xUnfetch. The default layer's files must offer them too, as each
// call is passed straight on.
const sqlite3_io_methods kMethods = {3,        xClose,     xRead,       xWrite,           xTruncate,
                                     xSync,    xFileSize,  xLock,       xUnlock,          xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier,  xShmUnmap,   xFetch,  xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
  // SQLite supplies the raw memory. Building the File there clears its method pointer, and a null
  // pointer after a failed open tells SQLite not to call xClose.
  auto* f = new (out) File{};
  const int rc = gReal->xOpen(gReal, name, f->real(), flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // Only the database and its write-ahead log are tracked. The name is null for temporary files,
  // and the string is copied so that the path lives as long as the file.
  if (name != nullptr && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0) f->path = new std::string(name);
  f->header.pMethods = &kMethods;
  return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  const int rc = gReal->xDelete(gReal, name, syncDir);
  // Forgotten only when the delete worked. SQLite removes the log when the last connection closes
  // cleanly, and a later cut must not bring it back.
  if (rc == SQLITE_OK) gOwner->deleted(name);
  return rc;
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return gReal->xFullPathname(gReal, name, n, out); }
void* xDlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { gReal->xDlError(gReal, n, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* name))(void) { return gReal->xDlSym(gReal, handle, name); }
void xDlClose(sqlite3_vfs*, void* handle) { gReal->xDlClose(gReal, handle); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int xSleep(sqlite3_vfs*, int micros) { return gReal->xSleep(gReal, micros); }
int xCurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

// SQLite keeps a pointer to this while it is registered, so it has static storage.
sqlite3_vfs gVfs;

}  // namespace

PowerCutVfs::PowerCutVfs() {
  // Must run before the registration below: afterwards the default would be this layer itself, and
  // xOpen would call itself without end.
  gReal = sqlite3_vfs_find(nullptr);
  gOwner = this;
  gVfs = sqlite3_vfs{};
  // Version 2 covers xCurrentTimeInt64 and stops short of the system call hooks, which stay null.
  gVfs.iVersion = 2;
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
  gVfs.mxPathname = gReal->mxPathname;
  gVfs.zName = "kt-power-cut";
  gVfs.xOpen = xOpen;
  gVfs.xDelete = xDelete;
  gVfs.xAccess = xAccess;
  gVfs.xFullPathname = xFullPathname;
  gVfs.xDlOpen = xDlOpen;
  gVfs.xDlError = xDlError;
  gVfs.xDlSym = xDlSym;
  gVfs.xDlClose = xDlClose;
  gVfs.xRandomness = xRandomness;
  gVfs.xSleep = xSleep;
  gVfs.xCurrentTime = xCurrentTime;
  gVfs.xGetLastError = xGetLastError;
  gVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 1 makes it the default, so a store that names no file layer uses it without knowing.
  sqlite3_vfs_register(&gVfs, 1);
}

PowerCutVfs::~PowerCutVfs() {
  sqlite3_vfs_unregister(&gVfs);
  // Registering the old layer again with 1 makes it the default once more, whatever SQLite picked
  // after the removal.
  sqlite3_vfs_register(gReal, 1);
  gOwner = nullptr;
}

void PowerCutVfs::synced(const std::string& path, std::string bytes) {
  // A sync may come from another thread than the one calling cutPower, so the map is used only
  // under the lock.
  std::lock_guard lock(mutex_);
  onDisk_[path] = std::move(bytes);
}

void PowerCutVfs::deleted(const std::string& path) {
  std::lock_guard lock(mutex_);
  onDisk_.erase(path);
}

void PowerCutVfs::cutPower(const std::filesystem::path& from, const std::filesystem::path& to) const {
  // Held for the whole copy, so no sync can slip in between writing out the database and its log.
  std::lock_guard lock(mutex_);
  for (const auto& [path, bytes] : onDisk_) {
    const std::filesystem::path file(path);
    // Paths are compared as spelled, without resolving links, and files in subfolders do not
    // match. The folder must be given the way it appears in the full path SQLite opened.
    if (file.parent_path() != from) continue;
    std::ofstream(to / file.filename(), std::ios::binary | std::ios::trunc) << bytes;
  }
}

}  // namespace kt::test
