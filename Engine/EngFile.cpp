// EngFile.cpp - the file object and whole-file helpers over the platform's
// file calls. State: none beyond each object's stream and flags, and the
// bounded formatting buffer of Printf.
#include "Engine/EngFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "Engine/Debug.h"
#include "Platform/Files.h"

// The constructor goes through the same open paths as the named calls and drops their result, so a
// failure is reported there and leaves the object closed; callers test IsOpen().
EngFile::EngFile(const char* name, bool forWriting, bool textMode) {
  if (forWriting) {
    DoOpenForWriting(name, textMode);
  } else {
    OpenForReading(name, textMode);
  }
}

// Going out of scope closes and flushes the stream, but Close's result is lost here, which is why
// the whole-file writers below call Close themselves.
EngFile::~EngFile() { Close(); }

// All four public opens pass through here. where names the operation in reports, alreadyOpenWhere
// is the name used when reopening, and failureFormat takes the file name as its one %s.
// reportFailure false silences the empty-name and open-failure reports, but not the already-open
// one.
bool EngFile::Open(const char* where, const char* alreadyOpenWhere, const char* name,
                   bool textMode, const char* mode, bool forReading, bool reportFailure,
                   const char* failureFormat) {
  // The old stream is closed before the new one opens, so it is never leaked, and a write failure
  // on it is reported by Close first.
  if (open_) {
    DebugError(alreadyOpenWhere, "File was already opened");
    Close();
  }
  if (!name || !*name) {
    if (reportFailure) DebugError(where, "No filename specified");
    return false;
  }
  stream_ = PlatformFileOpen(name, mode);
  if (!stream_) {
    if (reportFailure) DebugError(where, failureFormat, name);
    return false;
  }
  // The flags are set only once a stream exists, so after a failed open every later call reports
  // that the file is not open.
  open_ = true;
  openForReading_ = forReading;
  textMode_ = textMode;
  return true;
}

bool EngFile::OpenForReading(const char* name, bool textMode) {
  return Open("EngFile::OpenForReading", "EngFile::OpenForReading", name, textMode,
              textMode ? "rt" : "rb", true, true, "Could not open file <%s>");
}

bool EngFile::OpenForReadingIfExists(const char* name, bool textMode) {
  // The empty failure format is never printed, because reportFailure is false.
  return Open("EngFile::OpenForReadingIfExists", "EngFile::OpenForReadingIfExists", name,
              textMode, textMode ? "rt" : "rb", true, false, "");
}

bool EngFile::DoOpenForWriting(const char* name, bool textMode) {
  // A reopen is reported as OpenForWriting rather than under this method's own name.
  return Open("EngFile::DoOpenForWriting", "EngFile::OpenForWriting", name, textMode,
              textMode ? "wt" : "wb", false, true, "Could not open or create file <%s>");
}

bool EngFile::OpenForAppending(const char* name, bool textMode) {
  return Open("EngFile::OpenForAppending", "EngFile::OpenForAppending", name, textMode,
              textMode ? "at" : "ab", false, true, "Could not open or create file <%s>");
}

bool EngFile::Close() {
  bool written = true;
  if (stream_) {
    // A write error met earlier (its count taken as success in text mode)
    // stays on the stream; fclose flushes the rest and says whether that
    // went. A failure Write has reported already is not reported again.
    const bool writing = !openForReading_;
    // failure keeps the first cause found. The stream's error from an earlier write wins over
    // fclose's errno, and EIO is used when errno is zero, so a false return never leaves errno at
    // 0.
    int failure = 0;
    if (writing && std::ferror(stream_)) {
      written = false;
      failure = errno ? errno : EIO;
    }
    // fclose runs even after a stream error, so the stream is always released. A failed close of a
    // reading stream is ignored, so closing a read object always returns true.
    if (std::fclose(stream_) != 0 && writing) {
      if (written) failure = errno ? errno : EIO;
      written = false;
    }
    stream_ = nullptr;
    if (!written) {
      if (!writeFailed_) DebugError("EngFile::Close", "Could not write to file");
      // errno is set after the report, so the caller reads the failure kept above.
      errno = failure;
    }
  }
  // Every flag is cleared even when there was no stream, so Close on an object that was never
  // opened does nothing and returns true.
  open_ = openForReading_ = textMode_ = writeFailed_ = false;
  return written;
}

bool EngFile::Read(void* buffer, std::size_t size) {
  if (!open_) {
    DebugError("EngFile::Read", "File is not open");
    return false;
  }
  if (!openForReading_) {
    DebugError("EngFile::Read", "File is not open for reading");
    return false;
  }
  // A null buffer with size 0 passes. Nothing is read, and neither check below fires, because got
  // (0) is not less than size (0).
  if (!buffer && size > 0) {
    DebugError("EngFile::Read", "Could not read from file");
    return false;
  }
  const std::size_t got =
      textMode_ ? PlatformTextRead(buffer, size, stream_) : std::fread(buffer, 1, size, stream_);
  // Zero bytes for a nonzero request (end of file or an error) gets the plain message. A partial
  // read gets the counts: asking for 100 bytes 60 from the end reports "read 60 not 100". Either
  // way the bytes read stay in the buffer and the position has moved.
  if (got == 0 && size > 0) {
    DebugError("EngFile::Read", "Could not read from file");
    return false;
  }
  if (got < size) {
    DebugError("EngFile::Read", "Problem reading from file [ read %u not %u ]",
               static_cast<unsigned>(got), static_cast<unsigned>(size));
    return false;
  }
  return true;
}

bool EngFile::ReadLine(char* buffer, int maxLength) {
  if (!open_) {
    DebugError("EngFile::ReadLine", "File is not open");
    return false;
  }
  if (!openForReading_) {
    DebugError("EngFile::ReadLine", "File is not open for reading");
    return false;
  }
  // Below 2 there is no room for one character plus the terminator, so the call fails quietly,
  // just like end of file.
  if (!buffer || maxLength < 2) return false;
  if (textMode_) return PlatformTextReadLine(buffer, maxLength, stream_) != nullptr;
  return std::fgets(buffer, maxLength, stream_) != nullptr;
}

bool EngFile::Write(const void* data, std::size_t size) {
  if (!open_) {
    DebugError("EngFile::Write", "File is not open");
    return false;
  }
  if (openForReading_) {
    DebugError("EngFile::Write", "File is not open for writing");
    return false;
  }
  // Nothing written is a failure, also when nothing was asked for.
  const std::size_t written = data && size > 0 ? std::fwrite(data, 1, size, stream_) : 0;
  if (written == 0) {
    // The flag is set only when bytes were asked for and none went. An empty request is reported
    // here, but Close still reports a later stream error. The flag keeps Close from reporting a
    // failure Write already reported.
    writeFailed_ = data && size > 0;
    DebugError("EngFile::Write", "Could not write to file");
    return false;
  }
  // In text mode a short count is taken as success; if the stream's error flag was set, Close
  // finds it with ferror and returns false.
  if (written < size && !textMode_) {
    writeFailed_ = true;
    DebugError("EngFile::Write", "Only wrote %u of %u bytes to file",
               static_cast<unsigned>(written), static_cast<unsigned>(size));
    return false;
  }
  return true;
}

bool EngFile::Printf(const char* format, ...) {
  // The buffer is static, shared by every EngFile object and every call, so one Printf writes at
  // most 8191 characters.
  static char text[8192];
  int length = 0;
  if (format) {
    std::va_list args;
    va_start(args, format);
    length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
  }
  // vsnprintf returns the full length it wanted, so a longer result is cut to what fits: 9000
  // characters become 8191, and the terminator takes the last byte. A negative result, a null
  // format or empty output reaches Write with size 0, which fails and is reported by both Write
  // and Printf.
  if (length < 0) length = 0;
  if (static_cast<std::size_t>(length) >= sizeof(text)) length = sizeof(text) - 1;
  if (!Write(text, static_cast<std::size_t>(length))) {
    DebugError("EngFile::Printf", "Could not write to file");
    return false;
  }
  return true;
}

bool EngFile::Rewind() {
  if (!open_) {
    DebugError("EngFile::Rewind", "File is not opened");
    return false;
  }
  // Only open_ is checked, so rewinding works on reading and writing objects alike.
  if (std::fseek(stream_, 0, SEEK_SET) != 0) {
    DebugError("EngFile::Rewind", "Error rewinding file");
    return false;
  }
  return true;
}

bool EngFile::MoveToEnd() {
  if (!open_) {
    DebugError("EngFile::MoveToEnd", "File is not opened");
    return false;
  }
  if (std::fseek(stream_, 0, SEEK_END) != 0) {
    DebugError("EngFile::MoveToEnd", "Error moving to end of file");
    return false;
  }
  return true;
}

long EngFile::GetSize() {
  if (!open_) {
    DebugError("EngFile::GetSize", "File is not opened");
    return 0;
  }
  // The size is measured by seeking to the end and back. If this first ftell fails, the position
  // is left at the end. A 0 result is both an empty file and a failure; only the report tells them
  // apart.
  const long position = std::ftell(stream_);
  std::fseek(stream_, 0, SEEK_END);
  const long size = std::ftell(stream_);
  if (position >= 0) std::fseek(stream_, position, SEEK_SET);
  if (size < 0) {
    DebugError("EngFile::GetSize", "Problem getting size");
    return 0;
  }
  return size;
}

// ---- Free functions --------------------------------------------------------

bool EngFileExists(const char* name) { return PlatformFileIsRegular(name); }

long EngFileGetFileSize(const char* name, bool textMode) {
  if (!name || !*name) {
    DebugError("EngFileGetFileSize", "No filename specified");
    return 0;
  }
  EngFile file;
  // The quiet open is used, so a missing file gets only this function's report. The local object's
  // destructor closes the stream on every return.
  if (!file.OpenForReadingIfExists(name, textMode)) {
    DebugError("EngFileGetFileSize", "Could not open file <%s>", name);
    return 0;
  }
  return file.GetSize();
}

bool EngFileOpenReadAndClose(const char* name, bool textMode, void* buffer, std::size_t size) {
  if (!name || !*name) {
    DebugError("EngFileOpenReadAndClose", "No filename specified");
    return false;
  }
  EngFile file;
  if (!file.OpenForReadingIfExists(name, textMode)) {
    DebugError("EngFileOpenReadAndClose", "Could not open file <%s>", name);
    return false;
  }
  // The size must match exactly before any byte is read. A 120-byte file read with size 100 fails
  // with "Invalid file size" and leaves the buffer untouched.
  if (file.GetSize() != static_cast<long>(size)) {
    DebugError("EngFileOpenReadAndClose", "Invalid file size in <%s>", name);
    return false;
  }
  if (!file.Read(buffer, size)) {
    DebugError("EngFileOpenReadAndClose", "Could not read from file <%s>", name);
    return false;
  }
  return true;
}

bool EngFileOpenWriteAndClose(const char* name, bool textMode, const void* data,
                              std::size_t size) {
  if (!name || !*name) {
    DebugError("EngFileOpenWriteAndClose", "No filename specified");
    return false;
  }
  EngFile file;
  if (!file.DoOpenForWriting(name, textMode)) {
    DebugError("EngFileOpenWriteAndClose", "Could not open file <%s>", name);
    return false;
  }
  // Write's result is kept and Close still runs, so the stream is always closed and its flush
  // checked. Either failure deletes the file, so no partly written file stays under the name. With
  // size 0, Write fails, so this never leaves an empty file.
  const bool written = file.Write(data, size);
  if (!file.Close() || !written) {
    DebugError("EngFileOpenWriteAndClose", "Could not write to file <%s>", name);
    EngFileDelete(name);
    return false;
  }
  return true;
}

bool EngFileWriteReplacing(const char* name, const void* data, std::size_t size) {
  if (!name || !*name) {
    DebugError("EngFileWriteReplacing", "No filename specified");
    return false;
  }
  // Only the name is checked here; the temporary file, the rename and the flushing are done by the
  // platform call.
  if (!PlatformWriteFileReplacing(name, data, size)) {
    DebugError("EngFileWriteReplacing", "Could not write file <%s>", name);
    return false;
  }
  return true;
}

bool EngFileWriteReplacingKeeping(const char* name, std::size_t keep, const void* data, std::size_t size) {
  if (!name || !*name) {
    DebugError("EngFileWriteReplacingKeeping", "No filename specified");
    return false;
  }
  if (!PlatformWriteFileReplacingKeeping(name, keep, data, size)) {
    DebugError("EngFileWriteReplacingKeeping", "Could not write file <%s>", name);
    return false;
  }
  return true;
}

bool EngFileGetStamp(const char* name, EngFileStamp* stamp) {
  PlatformFileStamp platform;
  // stamp is tested first, so a null stamp fails without touching the file system. Exactly these
  // five fields are copied, and they are the ones the stamp's == compares.
  if (!stamp || !PlatformGetFileStamp(name, &platform)) return false;
  stamp->size = platform.size;
  stamp->inode = platform.inode;
  stamp->device = platform.device;
  stamp->modified = platform.modified;
  stamp->changed = platform.changed;
  return true;
}

int EngFileRemoveLeftoverTemporaries(const char* folder) {
  if (!folder || !*folder) {
    DebugError("EngFileRemoveLeftoverTemporaries", "No name specified");
    return 0;
  }
  // 0 stands both for an empty name and for a folder with nothing to delete.
  return PlatformRemoveLeftoverTemporaries(folder);
}

void EngFileDelete(const char* name) {
  if (!name || !*name) {
    DebugError("EngFileDelete", "No filename specified");
    return;
  }
  // Callers that need to know whether the file went use EngFileDeleteLasting instead.
  DeleteFileA(name);
}

bool EngFileDeleteLasting(const char* name) {
  if (!name || !*name) {
    DebugError("EngFileDeleteLasting", "No filename specified");
    return false;
  }
  if (PlatformDeleteFileLasting(name)) return true;
  // The report adds the text for the errno value left after the platform call.
  DebugError("EngFileDeleteLasting", "Could not delete file <%s>: %s", name, std::strerror(errno));
  return false;
}

void EngFileDeleteDirectory(const char* name) {
  if (!name || !*name) {
    DebugError("EngFileDeleteDirectory", "No name specified");
    return;
  }
  RemoveDirectoryA(name);
}

bool EngFileDirectoryExists(const char* name) {
  if (!name || !*name) {
    DebugError("EngFileDirectoryExists", "No filename specified");
    return false;
  }
  return PlatformDirectoryExists(name);
}

bool EngFileCreateDirectory(const char* name) {
  if (!name || !*name) {
    DebugError("EngFileCreateDirectory", "No filename specified");
    return false;
  }
  // A folder that already exists makes CreateDirectoryA fail, so this returns false for it. The
  // existence check after a reported success is a separate check with its own report.
  if (!CreateDirectoryA(name, nullptr)) {
    DebugError("EngFileCreateDirectory", "Failed to create directory <%s>", name);
    return false;
  }
  if (!EngFileDirectoryExists(name)) {
    DebugError("EngFileCreateDirectory", "Directory was not created <%s>", name);
    return false;
  }
  return true;
}

bool EngFileCopyFile(const char* source, const char* destination, bool failIfExists) {
  if (!source || !*source || !destination || !*destination) {
    DebugError("EngFileCopyFile", "Invalid parameters");
    return false;
  }
  // The existence test gives its own report before any copying. CopyFileA is still passed
  // failIfExists, and the destination is checked again afterwards.
  if (failIfExists && EngFileExists(destination)) {
    DebugError("EngFileCopyFile", "File <%s> exists", destination);
    return false;
  }
  if (!EngFileExists(source)) {
    DebugError("EngFileCopyFile", "File <%s> does not exist", source);
    return false;
  }
  if (!CopyFileA(source, destination, failIfExists) || !EngFileExists(destination)) {
    DebugError("EngFileCopyFile", "File was not copied: <%s> to <%s>", source, destination);
    return false;
  }
  return true;
}

bool EngFileMoveFile(const char* source, const char* destination) {
  if (!source || !*source || !destination || !*destination) {
    DebugError("EngFileMoveFile", "Invalid parameters");
    return false;
  }
  if (EngFileExists(destination)) {
    DebugError("EngFileMoveFile", "File <%s> exists", destination);
    return false;
  }
  if (!EngFileExists(source)) {
    DebugError("EngFileMoveFile", "File <%s> does not exist", source);
    return false;
  }
  // MoveFileA's result is not used. Success is judged only by the checks below: the destination
  // must now exist and the source must be gone. EngFileExists accepts only regular files, so a
  // folder as source fails as "does not exist".
  MoveFileA(source, destination);
  if (!EngFileExists(destination)) {
    DebugError("EngFileMoveFile", "File was not moved: <%s> to <%s>", source, destination);
    return false;
  }
  if (EngFileExists(source)) {
    DebugError("EngFileMoveFile", "Existing file still exists: <%s> to <%s>", source, destination);
    return false;
  }
  return true;
}

bool EngFileIsSafeName(const char* name) {
  if (!name || !name[0]) return false;
  // Any "..", even inside "a..b", is refused, not only a whole parent entry.
  if (std::strstr(name, "..")) return false;
  for (const char* p = name; *p; ++p) {
    // The byte is read as unsigned, so CP1252 letters (128 to 255) pass and are not taken for
    // control characters below 32.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}
