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

static unsigned char* buffer;
static size_t bufferSize;

static unsigned char* room(size_t size) {
  if (size > bufferSize) {
    bufferSize = size;
    buffer = realloc(buffer, bufferSize);
  }
  return buffer;
}

static int readAt(int fd, void* dest, size_t size, off_t offset) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, (char*)dest + got, size - got, offset + (off_t)got);
    if (n <= 0) return -1;
    got += (size_t)n;
  }
  return 0;
}

/* One image: its pixels read from the archive into the one buffer, then
 * written behind the header. */
static int writeTga(const char* path, int archive, int32_t offset, int32_t w, int32_t h, int flush) {
  unsigned char head[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0x21};
  head[12] = (unsigned char)w;
  head[13] = (unsigned char)(w >> 8);
  head[14] = (unsigned char)h;
  head[15] = (unsigned char)(h >> 8);
  const size_t size = (size_t)w * (size_t)h * 2;
  unsigned char* pixels = room(size);
  if (!pixels || readAt(archive, pixels, size, offset) != 0) return -1;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  int ok = write(fd, head, sizeof head) == (ssize_t)sizeof head && write(fd, pixels, size) == (ssize_t)size;
  if (ok && flush) ok = fsync(fd) == 0;
  return close(fd) == 0 && ok ? 0 : -1;
}

/* The index (and the image tables) read whole, the pixels image by image. */
static int split(int gdg, const char* path, const char* folder, int flush) {
  const int archive = open(path, O_RDONLY);
  unsigned char count[12];
  if (archive < 0 || readAt(archive, count, 12, 0) != 0) return 1;
  const int32_t n = i32(count + 8);
  unsigned char* index = malloc((size_t)n * 48);
  if (!index || readAt(archive, index, (size_t)n * (gdg ? 44 : 48), 12) != 0) return 1;
  char name[4096];
  unsigned char table[16 * 500];
  for (int32_t i = 0; i < n; ++i) {
    if (!gdg) {
      const unsigned char* e = index + 48 * i;
      snprintf(name, sizeof name, "%s/%04d.tga", folder, (int)i);
      if (writeTga(name, archive, i32(e + 44), i32(e + 32), i32(e + 36), flush) != 0) return 1;
      continue;
    }
    const unsigned char* e = index + 44 * i;
    snprintf(name, sizeof name, "%s/%04d", folder, (int)i);
    if (mkdir(name, 0755) != 0) return 1;
    const int32_t images = i32(e + 36);
    if (images > 500 || readAt(archive, table, (size_t)images * 16, i32(e + 40)) != 0) return 1;
    for (int32_t j = 0; j < images; ++j) {
      const unsigned char* r = table + 16 * j;
      snprintf(name, sizeof name, "%s/%04d/Img%03d.tga", folder, (int)i, (int)j);
      if (writeTga(name, archive, i32(r + 12), i32(r), i32(r + 4), flush) != 0) return 1;
    }
  }
  free(index);
  close(archive);
  return 0;
}

/* The whole file at path into buffer; its length, or -1. */
static ssize_t readWhole(const char* path) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !room((size_t)st.st_size)) return -1;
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
