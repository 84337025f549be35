// Serves a folder on 127.0.0.1 and prints its address: node serve.mjs <folder> [port]
// Port 0 picks a free one. Used by scripts/web and by the browser tests.
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";

const kinds = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".json": "application/json",
};

export function Serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {"Content-Type": kinds[extname(file)] || "application/octet-stream",
                               "Cache-Control": "no-cache"});
      response.end(body);
    } catch {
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
