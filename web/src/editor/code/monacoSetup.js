// The source editor from the bundled copy: the editor core with YAML
// highlighting and the JSON language service only, and its workers built as
// separate entries served from the application's own origin. The loader is
// pointed at this copy so that it never fetches one.
import * as monaco from 'monaco-editor/esm/vs/editor/edcore.main.js';
import 'monaco-editor/esm/vs/basic-languages/yaml/yaml.contribution.js';
import 'monaco-editor/esm/vs/language/json/monaco.contribution.js';
import EditorWorker from 'monaco-editor/esm/vs/editor/editor.worker.js?worker';
import JsonWorker from 'monaco-editor/esm/vs/language/json/json.worker.js?worker';
import { loader } from '@monaco-editor/react';
import { workerKind } from './workerKind.js';

const WORKERS = { json: JsonWorker, editor: EditorWorker };

self.MonacoEnvironment = {
  getWorker(_workerId, label) {
    const Worker = WORKERS[workerKind(label)];
    return new Worker();
  },
};

loader.config({ monaco });

export { monaco };
