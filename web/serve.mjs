// Serves a folder on 127.0.0.1 and prints its address: node serve.mjs <folder> [port]
// Port 0 picks a free one. Used by scripts/web and by the browser tests.
// Every answer can be validated (ETag from the content, Last-Modified) and must be (no-cache),
// so a browser keeps what it has until it changes; a file with a .br or .gz beside it is sent
// as that when the browser takes it.
import {createServer} from "node:http";
import {createHash} from "node:crypto";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";

const kinds = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".json": "application/json",
};
const encodings = [["br", ".br"], ["gzip", ".gz"]];

// A file's bytes and tag, read again only when it changes on disk.
const known = new Map();
async function Load(file) {
  const info = await stat(file);
  const seen = known.get(file);
  if (seen && seen.mtimeMs === info.mtimeMs && seen.size === info.size) return seen;
  const body = await readFile(file);
  const tag = createHash("sha256").update(body).digest("base64url").slice(0, 22);
  const loaded = {body, tag, size: info.size, mtimeMs: info.mtimeMs, modified: info.mtime.toUTCString()};
  known.set(file, loaded);
  return loaded;
}

// The encodings an Accept-Encoding header takes (those given a weight of 0 it refuses).
function Accepted(header) {
  return header.split(",").map(each => each.trim().split(/\s*;\s*/))
    .filter(([, ...rest]) => !rest.some(parameter => /^q=0(\.0*)?$/.test(parameter))).map(([name]) => name);
}

// The encoded copy the browser accepts, else the file itself.
async function Choose(file, header) {
  const accepted = Accepted(header);
  for (const [encoding, suffix] of encodings) {
    if (!accepted.includes(encoding)) continue;
    try {
      return {encoding, ...(await Load(file + suffix))};
    } catch {}
  }
  return {encoding: null, ...(await Load(file))};
}

function Unchanged(request, tag, modified) {
  const match = request.headers["if-none-match"];
  if (match) return match.split(",").some(each => each.trim().replace(/^W\//, "") === tag || each.trim() === "*");
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Date.parse(modified) <= since;
}

async function Answer(root, request, response) {
  const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) return response.writeHead(403).end();
  const loaded = await Choose(file, String(request.headers["accept-encoding"] || ""));
  const tag = `"${loaded.tag}${loaded.encoding ? "-" + loaded.encoding : ""}"`;
  const headers = {"Cache-Control": "no-cache", "ETag": tag, "Last-Modified": loaded.modified, "Vary": "Accept-Encoding"};
  if (Unchanged(request, tag, loaded.modified)) return response.writeHead(304, headers).end();
  headers["Content-Type"] = kinds[extname(file)] || "application/octet-stream";
  headers["Content-Length"] = loaded.body.length;
  if (loaded.encoding) headers["Content-Encoding"] = loaded.encoding;
  response.writeHead(200, headers);
  response.end(request.method === "HEAD" ? undefined : loaded.body);
}

// answered(request, status, bytes) is told of every answer, for the tests to count.
export function Serve(folder, port = 0, answered = () => {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    response.on("finish", () => answered(request, response.statusCode, Number(response.getHeader("Content-Length") || 0)));
    try {
      await Answer(root, request, response);
    } catch {
      const path = new URL(request.url, "http://127.0.0.1").pathname;
      response.writeHead(404, {"Content-Type": "text/plain"}).end("not found: " + path);
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs <folder> [port]");
    process.exit(2);
  }
  try {
    const server = await Serve(folder, Number(port || 0));
    console.log(`Crayvelle is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  } catch (error) {
    console.error(`serve.mjs: cannot serve ${folder} on 127.0.0.1:${port || 0}: ${error.message}`);
    process.exit(1);
  }
}
