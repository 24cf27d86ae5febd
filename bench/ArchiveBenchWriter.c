/* The baseline of the archive benchmark: the least a hand-written C program
 * does to split an archive into the same TGA files as the extraction (no
 * checks, no safe save), so that the extraction's cost is measured against
 * plain file writing.
 *
 *   ArchiveBenchWriter pix|gdg ARCHIVE FOLDER FLUSH
 *
 * FLUSH 1 makes each file durable (fsync) before it is closed; 0 leaves the
 * flushing to the system. */

#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int32_t i32(const unsigned char* p) {
  return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
}

static int writeTga(const char* path, const unsigned char* pixels, int32_t w, int32_t h, int flush) {
  unsigned char head[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0x21};
  head[12] = (unsigned char)w;
  head[13] = (unsigned char)(w >> 8);
  head[14] = (unsigned char)h;
  head[15] = (unsigned char)(h >> 8);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  const size_t size = (size_t)w * (size_t)h * 2;
  int ok = write(fd, head, sizeof head) == (ssize_t)sizeof head && write(fd, pixels, size) == (ssize_t)size;
  if (ok && flush) ok = fsync(fd) == 0;
  return close(fd) == 0 && ok ? 0 : -1;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s pix|gdg ARCHIVE FOLDER FLUSH\n", argv[0]);
    return 2;
  }
  const int gdg = strcmp(argv[1], "gdg") == 0;
  const int flush = atoi(argv[4]);
  FILE* in = fopen(argv[2], "rb");
  if (!in) return 1;
  fseek(in, 0, SEEK_END);
  const long length = ftell(in);
  fseek(in, 0, SEEK_SET);
  unsigned char* a = malloc((size_t)length);
  if (!a || fread(a, 1, (size_t)length, in) != (size_t)length) return 1;
  fclose(in);

  char path[4096];
  const int32_t n = i32(a + 8);
  for (int32_t i = 0; i < n; ++i) {
    if (!gdg) {
      const unsigned char* e = a + 12 + 48 * i;
      snprintf(path, sizeof path, "%s/%04d.tga", argv[3], (int)i);
      if (writeTga(path, a + i32(e + 44), i32(e + 32), i32(e + 36), flush) != 0) return 1;
      continue;
    }
    const unsigned char* e = a + 12 + 44 * i;
    snprintf(path, sizeof path, "%s/%04d", argv[3], (int)i);
    if (mkdir(path, 0755) != 0) return 1;
    const int32_t count = i32(e + 36), table = i32(e + 40);
    for (int32_t j = 0; j < count; ++j) {
      const unsigned char* r = a + table + 16 * j;
      snprintf(path, sizeof path, "%s/%04d/Img%03d.tga", argv[3], (int)i, (int)j);
      if (writeTga(path, a + i32(r + 12), i32(r), i32(r + 4), flush) != 0) return 1;
    }
  }
  free(a);
  return 0;
}
