// A static server for the page's folder on 127.0.0.1: `node frontends/web/serve.mjs DIR [PORT]`
// (PORT 0 or none picks a free one). Prints the address on its first line. Sends the build's
// compressed copies with Content-Encoding, and the large files asked for with the build's version
// as immutable. Also used by the browser tests, which import serve().
import { createReadStream, readFileSync, statSync } from "node:fs";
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

// The encodings a request takes, from its Accept-Encoding, best first: brotli, then gzip (a
// coding with q=0 is refused; "*" stands for any other).
export function acceptedEncodings(header = "") {
  const q = {};
  for (const part of String(header).split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    if (!name) continue;
    const weight = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    q[name] = weight ? Number(weight.slice(2)) || 0 : 1;
  }
  const takes = (name) => (name in q ? q[name] > 0 : "*" in q && q["*"] > 0);
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => takes(name));
}

// Sent as they are where the request takes them: the compressed copies the build writes beside
// a file (NAME.br, NAME.gz), used only while they are no older than the file.
function compressedCopy(file, mtimeMs, acceptEncoding) {
  for (const [encoding, suffix] of acceptedEncodings(acceptEncoding)) {
    try {
      const copy = statSync(file + suffix);
      if (copy.isFile() && copy.mtimeMs >= mtimeMs) return { encoding, path: file + suffix, size: copy.size };
    } catch {
      // no such copy
    }
  }
  return null;
}

// The version the page asks for its large files with (name?v=VERSION), from version.txt.
function currentVersion(root) {
  try {
    return readFileSync(join(root, "version.txt"), "utf8").trim();
  } catch {
    return null;
  }
}

// onServed(path, file, sent) is told of every answer with a body (the browser test adds up a
// first visit): sent is { encoding, bytes, accepted }, the body's encoding and bytes as it went out
// and the request's Accept-Encoding. A request whose
// copy is still current gets 304 without the file. A file asked for with this build's version is
// the same for good ("immutable"); everything else is checked with the server before use, so a
// new version is found at once.
export function serve(dir, port = 0, host = "127.0.0.1", onServed = null) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path, version;
    try {
      const address = new URL(req.url, "http://x");
      path = decodeURIComponent(address.pathname);
      version = address.searchParams.get("v");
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
      const copy = compressedCopy(file, mtimeMs, req.headers["accept-encoding"]);
      const etag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}${copy ? "-" + copy.encoding : ""}"`;
      const kept = version !== null && version === currentVersion(root);
      const headers = { "Cache-Control": kept ? "public, max-age=31536000, immutable" : "no-cache", ETag: etag };
      // Whether a compressed copy is sent depends on the request's Accept-Encoding.
      if (compressedCopy(file, mtimeMs, "br, gzip")) headers.Vary = "Accept-Encoding";
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      const body = copy ? copy.path : file;
      const bytes = copy ? copy.size : size;
      if (copy) headers["Content-Encoding"] = copy.encoding;
      res.writeHead(200, { ...headers, "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Content-Length": bytes });
      if (req.method === "HEAD") {
        res.end();
        return;
      }
      if (onServed) onServed(path, file, { encoding: copy ? copy.encoding : "identity", bytes, accepted: req.headers["accept-encoding"] || "" });
      createReadStream(body).pipe(res);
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
