// Writes icons/folvaren.ico: the application badge (the same drawing as the
// window icon compiled into the executable) as one 256 x 256 PNG image.
//   node tools/make-icon.mjs
import { writeFileSync } from 'node:fs';
import { crc32, deflateSync } from 'node:zlib';

const SIZE = 256;

function badgePixel(x, y) {
  const centre = (SIZE - 1) / 2;
  const distance = Math.hypot(x - centre, y - centre);
  if (distance > 124) return [0, 0, 0, 0];
  const ring = distance > 104;
  const page = Math.abs(x - centre) < 46 && Math.abs(y - centre) < 62 && !ring;
  if (page) return [250, 248, 240, 255];
  return ring ? [72, 178, 170, 255] : [18, 96, 104, 255];
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png() {
  const rows = [];
  for (let y = 0; y < SIZE; y++) {
    rows.push(Buffer.from([0]));
    const row = Buffer.alloc(SIZE * 4);
    for (let x = 0; x < SIZE; x++) Buffer.from(badgePixel(x, y)).copy(row, x * 4);
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(SIZE, 0);
  header.writeUInt32BE(SIZE, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8-bit RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const image = png();
const directory = Buffer.alloc(6 + 16);
directory.writeUInt16LE(0, 0); // reserved
directory.writeUInt16LE(1, 2); // icon
directory.writeUInt16LE(1, 4); // one image
directory.writeUInt8(0, 6); // 256 wide
directory.writeUInt8(0, 7); // 256 high
directory.writeUInt16LE(1, 10); // planes
directory.writeUInt16LE(32, 12); // bits per pixel
directory.writeUInt32LE(image.length, 14);
directory.writeUInt32LE(directory.length, 18);
writeFileSync(new URL('../icons/folvaren.ico', import.meta.url), Buffer.concat([directory, image]));
