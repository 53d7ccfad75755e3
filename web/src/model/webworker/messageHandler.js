// The worker's message handler: takes requests {type, request, ...} one at a
// time in arrival order and posts {type, response} answers through `post`.
// A request that arrives while another is being handled waits its turn.
import { MessageTypes as T } from '../../shared/messages.js';
import { unwrapDefinition } from '../pagedef/pageDef.js';
import { loadYamlText } from '../pagedef/loadYamlText.js';
import { pageTextAnswer } from '../pagedef/pageFile.js';
import { CHANGE_MEMBER, createDefinitionDescriber } from '../../shared/definitionChange.js';
import { createSession } from './modelSession.js';
import { errorText } from './responses.js';

// Types whose direct response is not followed by an "editor_update".
const NO_FOLLOW_UP = new Set([T.codeChange, T.interactionsUpdate, T.publish, T.readPage, T.updateTheme]);
// Types whose request is a page, as a definition or as YAML text.
const TEXT_PAGES = new Set([T.openDefinition, T.codeChange, T.readPage]);
// Types whose result is not a response record (a block, a published page,
// a page file read).
const NOT_A_RECORD = new Set([T.fetchBlock, T.publish, T.readPage]);

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const asText = (value) => (typeof value === 'string' ? value : JSON.stringify(value));

// The YAML reader ({parseDefinitionText, readPageText} of yamlText.js) loads
// apart: the editor sends pages to show as definitions, so only a page sent
// as YAML text (the code editor's, a page file to read) needs it, and the
// worker's own script stays small enough to start at once.
const loadYamlReader = () => loadYamlText();

// `typeRegistry`: the block types (see blockTypes/blockTypeRegistry.js).
// `yamlReader`: the YAML reader itself when it is at hand (tests), else it
// is loaded the first time a page comes as text; messages wait in order.
// A page file's text ("read_page") is read here, away from the editor's
// thread, and answered as the page or why it is none.
export function createMessageHandler({
  post,
  typeRegistry,
  scriptName = 'bundle.model.js',
  sessionFactory = createSession,
  yamlReader = null,
  loadReader = loadYamlReader,
}) {
  let session = null;
  let reader = yamlReader;
  let isDev = false;
  const queue = [];
  let busy = false;
  // Response records carry their definition as the change since the
  // previous response's (see shared/definitionChange.js).
  const definitions = createDefinitionDescriber();

  const send = (type, response) => post({ type, response });
  const debug = (text) => {
    if (isDev) send(T.debug, asText(text));
  };
  const error = (text) => send(T.error, asText(text));

  // A page comes as YAML text, or (opening a file the editor has read
  // already) as the definition itself.
  const readDefinition = (text, failurePrefix) => {
    try {
      return { def: isRecord(text) ? unwrapDefinition(text) : reader.parseDefinitionText(text) };
    } catch (err) {
      error(failurePrefix(err));
      return null;
    }
  };

  const operations = {
    [T.openDefinition]: (request) => {
      const read = readDefinition(request, (err) => `Open definition failed: ${err.message}`);
      return read && session.generator.generate(read.def, true);
    },
    [T.codeChange]: (request) => {
      const read = readDefinition(request, (err) => `[editorCodeChange] ${err.message}: ${JSON.stringify(request)}`);
      return read && session.generator.generate(read.def, true);
    },
    [T.addBlock]: (request) => session.generator.addBlock(request),
    [T.editBlock]: (request) => session.generator.editBlock(request),
    [T.removeBlock]: (request) => session.generator.removeBlock(request),
    [T.moveDown]: (request) => session.generator.moveBlockDown(request),
    [T.moveUp]: (request) => session.generator.moveBlockUp(request),
    [T.fetchBlock]: (request) => session.generator.fetchBlock(request),
    [T.optionsUpdate]: (request) => session.generator.updateOptions(request),
    [T.interactionsUpdate]: (request) => session.generator.updateInteractions(request),
    [T.updateTheme]: (request) => session.generator.updateTheme(request),
    [T.publish]: (request) => session.publish(request),
    [T.readPage]: (request) => pageTextAnswer(String(request ?? ''), reader.readPageText),
  };

  function initialise(request) {
    isDev = Boolean(request?.isDev);
    definitions.forget();
    session = sessionFactory(request ?? {}, { typeRegistry, debug, error });
  }

  function compileTemplates(request) {
    const first = !session.hasCompiledTemplates();
    session.compileTemplates(request ?? {});
    if (first) send(T.modelReady, asText(true));
  }

  function handle(message) {
    const { type, request, ...extras } = message ?? {};
    if (type === T.initHandlers) {
      initialise(request);
      return;
    }
    if (!session) return;
    if (type === T.templates) {
      compileTemplates(request);
      return;
    }
    const operation = Object.hasOwn(operations, type) ? operations[type] : null;
    if (!operation) {
      debug(`Unhandled message type: ${type}`);
      return;
    }
    const result = operation(request);
    if (result === null || result === undefined) return;
    const record = !NOT_A_RECORD.has(type);
    post({ ...extras, type, response: record ? definitions.describe(result) : result });
    if (NO_FOLLOW_UP.has(type)) return;
    debug(`Cascade event: ${type} -> ${T.editorUpdate}`);
    post({ type: T.editorUpdate, response: followUp(result, record, message) });
  }

  // The follow-up tells what the direct response told, but neither its
  // markup (the preview has it) nor the request's body (the editor sent it);
  // its definition is the one the direct response just carried.
  function followUp(result, record, message) {
    const { request: _request, ...originalMessage } = message;
    if (!record) return { ...result, originalMessage };
    const { changed, def: _def, html: _html, ...rest } = result;
    return { changed, [CHANGE_MEMBER]: definitions.unchanged(), ...rest, originalMessage };
  }

  const needsReader = (message) =>
    reader === null && session !== null && TEXT_PAGES.has(message?.type) && !isRecord(message?.request);

  // Handles the queue in order; a page in YAML text before the reader is
  // there holds it (and all after it) until the reader has loaded. A reader
  // that cannot load turns every such page into a failed open.
  function drain() {
    busy = true;
    while (queue.length > 0) {
      if (needsReader(queue[0])) {
        loadReader()
          .then(
            (loaded) => {
              reader = loaded;
            },
            (err) => {
              const unavailable = () => {
                throw new Error(`the YAML reader could not be loaded (${errorText(err?.message ?? err)})`);
              };
              reader = { parseDefinitionText: unavailable, readPageText: unavailable };
            },
          )
          .finally(drain);
        return;
      }
      const message = queue.shift();
      try {
        handle(message);
      } catch (err) {
        const text = err instanceof Error ? err.message : errorText(err);
        error(`Worker error: ${text} in ${scriptName}`);
      }
    }
    busy = false;
  }

  return {
    // Queues the message and, unless a message is being handled right now,
    // handles everything queued.
    receive(message) {
      queue.push(message);
      if (!busy) drain();
    },
    get initialised() {
      return session !== null;
    },
  };
}
