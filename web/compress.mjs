// Writes a brotli (.br) and a gzip (.gz) copy beside every file of the page that compresses,
// for servers that send them as they are (web/serve.mjs does). A copy newer than its file stays.
//   node compress.mjs <page folder>
import {readFileSync, readdirSync, statSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const folder = process.argv[2];
const compressible = /\.(html|js|wasm|data|webmanifest|json)$/;

function Fresh(copy, file) {
  try {
    return statSync(copy).mtimeMs >= statSync(file).mtimeMs;
  } catch {
    return false;
  }
}

function Compress(file) {
  if (Fresh(file + ".br", file) && Fresh(file + ".gz", file)) return;
  const body = readFileSync(file);
  writeFileSync(file + ".br", brotliCompressSync(body, {params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: body.length}}));
  writeFileSync(file + ".gz", gzipSync(body, {level: 9}));
}

for (const entry of readdirSync(folder, {withFileTypes: true}))
  if (entry.isFile() && compressible.test(entry.name)) Compress(join(folder, entry.name));
