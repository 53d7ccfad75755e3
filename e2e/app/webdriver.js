// A small W3C WebDriver client over fetch, enough to drive the app through
// WebKitWebDriver.
export class WebDriverError extends Error {
  constructor(method, path, status, body) {
    const detail = body && body.value ? `${body.value.error}: ${body.value.message}` : JSON.stringify(body);
    super(`WebDriver ${method} ${path} failed (${status}): ${detail}`);
    this.status = status;
    this.error = body && body.value ? body.value.error : undefined;
  }
}

export async function request(baseUrl, method, path, body, { timeoutMs = 60000 } = {}) {
  const response = await fetch(baseUrl + path, {
    method,
    headers: body === undefined ? undefined : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeoutMs),
  });
  const text = await response.text();
  let parsed = null;
  try {
    parsed = text ? JSON.parse(text) : null;
  } catch {
    parsed = { value: { error: 'bad response', message: text } };
  }
  if (!response.ok) throw new WebDriverError(method, path, response.status, parsed);
  return parsed ? parsed.value : null;
}

export class Session {
  constructor(baseUrl, id) {
    this.baseUrl = baseUrl;
    this.id = id;
  }

  static async create(baseUrl, capabilities, options) {
    const value = await request(baseUrl, 'POST', '/session', { capabilities }, options);
    return new Session(baseUrl, value.sessionId);
  }

  command(method, path, body, options) {
    return request(this.baseUrl, method, `/session/${this.id}${path}`, body, options);
  }

  // `script` is a function body; `args` arrive as `arguments`.
  executeScript(script, ...args) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  // The last argument is the callback that ends the script.
  executeAsyncScript(script, ...args) {
    return this.command('POST', '/execute/async', { script, args });
  }

  title() {
    return this.command('GET', '/title');
  }

  url() {
    return this.command('GET', '/url');
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  setTimeouts(timeouts) {
    return this.command('POST', '/timeouts', timeouts);
  }

  delete() {
    return this.command('DELETE', '', undefined, { timeoutMs: 15000 });
  }
}
