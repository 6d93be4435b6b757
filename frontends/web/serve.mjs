// A static server for the page's folder on 127.0.0.1: `node frontends/web/serve.mjs DIR [PORT]`
// (PORT 0 or none picks a free one). Prints the address on its first line. Also used by the
// browser test, which imports serve().
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};

// onServed(path, file) is told of every file sent whole (the browser test adds up a first visit);
// a request whose copy is still current gets 304 without the file.
export function serve(dir, port = 0, host = "127.0.0.1", onServed = null) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400, { "Content-Type": "text/plain" }).end("bad address\n");
      return;
    }
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const { size, mtimeMs } = statSync(file);
      const etag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}"`;
      // Every file is checked with the server before use, so a new version is found at once.
      const headers = { "Cache-Control": "no-cache", ETag: etag };
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, { ...headers, "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Content-Length": size });
      if (onServed) onServed(path, file);
      if (req.method === "HEAD") res.end();
      else createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done({ server, url: `http://${host}:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || "build/web/dist";
  const port = Number(process.argv[3] || process.env.PORT || 8080);
  try {
    statSync(join(dir, "index.html"));
  } catch {
    console.error(`serve: no index.html in ${dir} (make web builds it)`);
    process.exit(2);
  }
  const { url } = await serve(dir, port);
  console.log(`Brumewick is served at ${url} (Ctrl-C stops)`);
}
