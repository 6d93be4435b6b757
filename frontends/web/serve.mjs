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

// onServed(path, file) is told of every file sent (the browser test adds up a first visit).
export function serve(dir, port = 0, host = "127.0.0.1", onServed = null) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const size = statSync(file).size;
      // The service worker is always asked anew, so that a new version is found at once.
      const cache = file.endsWith("sw.js") ? "no-cache" : "no-cache, must-revalidate";
      res.writeHead(200, {
        "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        "Content-Length": size,
        "Cache-Control": cache,
      });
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
