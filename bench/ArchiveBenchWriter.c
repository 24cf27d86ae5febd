/* The baselines of the archive benchmark: the least a hand-written C program
 * does for the same work as each tool (no checks, no safe save), so that a
 * tool's cost is measured against plain file reading and writing.
 *
 *   ArchiveBenchWriter pix|gdg ARCHIVE FOLDER FLUSH
 *       splits an archive into the same TGA files as the extraction; FLUSH 1
 *       makes each file durable (fsync) before it is closed, 0 leaves the
 *       flushing to the system.
 *   ArchiveBenchWriter pack FOLDER OUTPUT
 *       reads every .tga file under FOLDER (and its subfolders), writes their
 *       bytes one after the other into OUTPUT and flushes it: what a rebuild
 *       does at the least.
 *   ArchiveBenchWriter copy FOLDER OUTFOLDER FLUSH
 *       reads every file directly in FOLDER and writes the same bytes to a
 *       file of the same name in OUTFOLDER: what a folder conversion does at
 *       the least. FLUSH 1 makes each file durable before it is closed. */

#include <dirent.h>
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

static int split(int gdg, const char* archive, const char* folder, int flush) {
  FILE* in = fopen(archive, "rb");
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
      snprintf(path, sizeof path, "%s/%04d.tga", folder, (int)i);
      if (writeTga(path, a + i32(e + 44), i32(e + 32), i32(e + 36), flush) != 0) return 1;
      continue;
    }
    const unsigned char* e = a + 12 + 44 * i;
    snprintf(path, sizeof path, "%s/%04d", folder, (int)i);
    if (mkdir(path, 0755) != 0) return 1;
    const int32_t count = i32(e + 36), table = i32(e + 40);
    for (int32_t j = 0; j < count; ++j) {
      const unsigned char* r = a + table + 16 * j;
      snprintf(path, sizeof path, "%s/%04d/Img%03d.tga", folder, (int)i, (int)j);
      if (writeTga(path, a + i32(r + 12), i32(r), i32(r + 4), flush) != 0) return 1;
    }
  }
  free(a);
  return 0;
}

static unsigned char* buffer;
static size_t bufferSize;

/* The whole file at path into buffer; its length, or -1. */
static ssize_t readWhole(const char* path) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  if ((size_t)st.st_size > bufferSize) {
    bufferSize = (size_t)st.st_size;
    buffer = realloc(buffer, bufferSize);
    if (!buffer) return -1;
  }
  ssize_t got = 0;
  while (got < st.st_size) {
    const ssize_t n = read(fd, buffer + got, (size_t)(st.st_size - got));
    if (n <= 0) break;
    got += n;
  }
  close(fd);
  return got;
}

static int endsWithTga(const char* name) {
  const size_t n = strlen(name);
  return n > 4 && strcasecmp(name + n - 4, ".tga") == 0;
}

static int packFolder(const char* folder, int out) {
  DIR* d = opendir(folder);
  if (!d) return 1;
  char path[4096];
  struct dirent* e;
  while ((e = readdir(d)) != NULL) {
    if (e->d_name[0] == '.') continue;
    snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
    if (e->d_type == DT_DIR) {
      if (packFolder(path, out) != 0) return 1;
    } else if (endsWithTga(e->d_name)) {
      const ssize_t n = readWhole(path);
      if (n < 0 || write(out, buffer, (size_t)n) != n) return 1;
    }
  }
  closedir(d);
  return 0;
}

static int pack(const char* folder, const char* output) {
  const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || packFolder(folder, out) != 0) return 1;
  return fsync(out) == 0 && close(out) == 0 ? 0 : 1;
}

static int copy(const char* folder, const char* outFolder, int flush) {
  DIR* d = opendir(folder);
  if (!d) return 1;
  char path[4096];
  struct dirent* e;
  while ((e = readdir(d)) != NULL) {
    if (e->d_type != DT_REG) continue;
    snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
    const ssize_t n = readWhole(path);
    snprintf(path, sizeof path, "%s/%s", outFolder, e->d_name);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (n < 0 || fd < 0 || write(fd, buffer, (size_t)n) != n) return 1;
    if (flush && fsync(fd) != 0) return 1;
    if (close(fd) != 0) return 1;
  }
  closedir(d);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "pack") == 0) return pack(argv[2], argv[3]);
  if (argc == 5 && strcmp(argv[1], "copy") == 0) return copy(argv[2], argv[3], atoi(argv[4]));
  if (argc == 5 && (strcmp(argv[1], "pix") == 0 || strcmp(argv[1], "gdg") == 0)) {
    return split(strcmp(argv[1], "gdg") == 0, argv[2], argv[3], atoi(argv[4]));
  }
  fprintf(stderr, "usage: %s pix|gdg ARCHIVE FOLDER FLUSH | pack FOLDER OUTPUT | copy FOLDER OUTFOLDER FLUSH\n",
          argv[0]);
  return 2;
}
