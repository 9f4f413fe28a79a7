/*
 * Implements written_file as a std::ostream over a private stream buffer that writes with POSIX
 * write() to a descriptor it owns. open() and attach() install a fresh buffer and clear the stream
 * state; with no buffer the stream stays bad and takes nothing. Failures live in two places,
 * open_error for a failed open and the buffer's first_error for writes and the close, and error()
 * prefers the first.
 */
#include "driver/tovk_written_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

// The stream buffer over the descriptor.  Bytes are kept in `room` and
// written out when it is full, at each flush and at the close; a block
// larger than the room goes straight to the file.  The first write or close
// that fails records errno, and from then on nothing more is written.
class written_file::buffer : public std::streambuf {
 public:
  explicit buffer(int descriptor) : fd(descriptor), room(new char[room_size])
  {
    // The whole room is the put area, 65536 bytes; the stream fills it directly and calls overflow
    // or xsputn only when it runs out.
    setp(room.get(), room.get() + room_size);
  }
  // Closing here drains the held bytes, which is how the destructor of written_file gets what is
  // left onto the file.
  ~buffer() override { close(); }

  bool is_open() const { return fd >= 0; }
  int error() const { return first_error; }

  bool close()
  {
    if (fd < 0) return false;
    drain();
    // A close failure is kept only when no write failed before, so error() always names the
    // earliest failure.
    if (::close(fd) != 0 && first_error == 0) first_error = errno;
    fd = -1;
    // An empty put area sends every later write to overflow, which then answers eof because fd is
    // negative.
    setp(nullptr, nullptr);
    return first_error == 0;
  }

 protected:
  int_type overflow(int_type c) override
  {
    if (!drain() || fd < 0) return traits_type::eof();
    // An eof argument only asks for the drain, so success is answered with a value that is not
    // eof.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  std::streamsize xsputn(const char* data, std::streamsize count) override
  {
    if (first_error != 0 || fd < 0) return 0;
    // Example: with 100 bytes held, 65436 more fit and are copied; 70000 do not, so the held bytes
    // are drained and, being at least room_size, the 70000 go straight to the file.
    if (count <= epptr() - pptr()) {
      traits_type::copy(pptr(), data, static_cast<std::size_t>(count));
      pbump(static_cast<int>(count));
      return count;
    }
    if (!drain()) return 0;
    if (count < static_cast<std::streamsize>(room_size)) {
      traits_type::copy(pptr(), data, static_cast<std::size_t>(count));
      pbump(static_cast<int>(count));
      return count;
    }
    // Returning 0 makes the ostream see a short write and set badbit.
    return write_out(data, static_cast<std::size_t>(count)) ? count : 0;
  }

  // A -1 from sync makes flush set badbit on the stream.
  int sync() override { return drain() ? 0 : -1; }

 private:
  // Writes the bytes held; false once anything has failed.
  bool drain()
  {
    if (first_error != 0) return false;
    const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    if (held == 0 || fd < 0) return true;
    const bool written = write_out(pbase(), held);
    // The room is reset even after a failed write, and the failure stays recorded in first_error.
    setp(room.get(), room.get() + room_size);
    return written;
  }

  bool write_out(const char* data, std::size_t size)
  {
    while (size > 0) {
      const ssize_t done = ::write(fd, data, size);
      // An interrupted call wrote nothing and is retried.
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) {
        // A write that returns 0 is recorded as EIO, so the loop cannot spin on it.
        first_error = done < 0 ? errno : EIO;
        return false;
      }
      data += done;
      size -= static_cast<std::size_t>(done);
    }
    return true;
  }

  static constexpr std::size_t room_size = 1 << 16;
  int fd;
  std::unique_ptr<char[]> room;  // not cleared: only what is written is read
  int first_error = 0;
};

written_file::written_file() : std::ostream(nullptr)
{
  setstate(std::ios::badbit);
}

written_file::written_file(int descriptor) : written_file()
{
  attach(descriptor);
}

written_file::~written_file()
{
  // Detaches the buffer before the member file is destroyed, which drains and closes the
  // descriptor.
  rdbuf(nullptr);
}

bool written_file::open(const std::string& name)
{
  // Cleared so that a failed open that leaves errno unset is recorded as EIO, not as an older
  // error.
  errno = 0;
  // The 0666 mode is reduced by the process umask; O_CLOEXEC keeps the descriptor out of programs
  // started by exec.
  const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    open_error = errno != 0 ? errno : EIO;
    return false;
  }
  attach(descriptor);
  return true;
}

void written_file::attach(int descriptor)
{
  // The stream stops pointing at the old buffer before the assignment destroys it, closing its
  // descriptor.
  rdbuf(nullptr);
  file = std::make_unique<buffer>(descriptor);
  open_error = 0;
  rdbuf(file.get());
  // Clears the badbit set by the constructor or by an earlier failure.
  clear();
}

bool written_file::is_open() const
{
  return file != nullptr && file->is_open();
}

bool written_file::close()
{
  if (!is_open()) return false;
  const bool closed = file->close();
  if (!closed) setstate(std::ios::badbit);
  return closed;
}

int written_file::error() const
{
  // open_error is reset only by attach, so after a failed open it outranks the buffer's own error.
  if (open_error != 0) return open_error;
  return file != nullptr ? file->error() : 0;
}

std::string written_file::reason() const
{
  const int e = error();
  return e == 0 ? std::string() : system_reason(e);
}

std::string system_reason(int error_number)
{
  return std::strerror(error_number);
}
