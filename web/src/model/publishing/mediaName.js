// The name a media file takes in a page's media folder, shared by saving and
// publishing so one source file gets one name in both: the file name with
// "_" and a code from the string hash of its whole absolute path before the
// extension. A name whose stem already ends in "_" and eight digits is kept,
// so media already in a media folder get no second code.
import { hashForMediaName } from '../messages.js';

const CODED_STEM = /_\d{8}$/;

export function fileNameOf(path) {
  const text = String(path);
  const cut = Math.max(text.lastIndexOf('/'), text.lastIndexOf('\\'));
  return text.slice(cut + 1);
}

export function mediaName(sourcePath) {
  const name = fileNameOf(sourcePath);
  const dot = name.lastIndexOf('.');
  const stem = dot < 0 ? name : name.slice(0, dot);
  if (CODED_STEM.test(stem)) return name;
  const code = hashForMediaName(String(sourcePath));
  return dot < 0 ? `${stem}_${code}` : `${stem}_${code}.${name.slice(dot + 1)}`;
}
