// The browser's edge of the web presenter: elements, canvases, boxes and stored files, as C++ asks.
// Plain ES5 throughout: the toolchain's minifier breaks newer syntax in library code.

var LibraryGallix = {
  $GX__deps: ['$Asyncify', '$FS', '$PATH'],
  $GX: {
    elements: [],     // by id: {node, content, canvas, text}; 0 is the window
    waiting: 0,       // the program waits on the browser (a box, the stored files): nothing may call in
    boxes: 0,         // of those waits, the boxes open: the window takes no input meanwhile
    queue: [],        // the player's clicks and keys made while the program was busy, oldest first
    names: null,      // the hidden nodes that name drawings, by name
    ended: false,
    ratio: 1,
    width: 0,
    height: 0,
    repaintDue: false,
    repaintAtFrameDue: false,
    measures: null,
    measurer: null,
    pictures: {},
    // Until the window shows: the decodings of pictures out of sight, to start once its first
    // frame is out, and those of the pictures in sight, which it waits for.
    decodeLater: [],
    decodingInSight: [],
    g: null,          // the canvas context being painted

    colour: function(rgb) {
      return '#' + ('00000' + rgb.toString(16)).slice(-6);
    },

    // The browser's image decoder takes the bytes as they are; a bitmap made from them goes by way
    // of a blob, and took twice as long while the page started.
    decodePicture: function(bytes, type) {
      var viaBlob = function() { return createImageBitmap(new Blob([bytes], {type: type})); };
      if (!window.ImageDecoder) return viaBlob();
      try {
        var decoder = new ImageDecoder({type: type, data: bytes});
        return decoder.decode().then(function(result) {
          decoder.close();
          return result.image;
        }, viaBlob);
      } catch (refused) {
        return viaBlob();
      }
    },

    // The picture of these bytes, its decoding begun the first time it is asked for. One out of
    // sight is decoded once the window's first frame is out, in time for the player to uncover
    // it, and the window does not wait for it to show.
    pictureOf: function(data, size, inSight) {
      var picture = GX.pictures[data];
      if (picture) return picture;
      picture = GX.pictures[data] = {bitmap: null};
      var bytes = HEAPU8.slice(data, data + size);
      var type = bytes[0] === 0x89 ? 'image/png' : 'image/jpeg';
      var decode = function() {
        return GX.decodePicture(bytes, type).then(function(bitmap) {
          picture.bitmap = bitmap;
          GX.repaintAtFrame();
        }, function() {
          // Bytes that do not decode show as nothing, as on the desktop.
        });
      };
      if (!GX.decodeLater) decode();
      else if (!inSight) GX.decodeLater.push(decode);
      else GX.decodingInSight.push(decode());
      return picture;
    },

    // Calls into the program with the player's input. While a box is open the window takes none:
    // the input is dropped. While the program is busy otherwise (a handler waits on the fonts or
    // the stored files) it is queued, and given in order once the program is idle again.
    send: function(call) {
      if (GX.ended || GX.boxes > 0) return false;
      if (GX.waiting > 0 || GX.queue.length > 0) {
        GX.queue.push(call);
        GX.showBusy();
        return false;
      }
      return call();
    },

    // Gives the queued input while the program stays idle; input that starts a wait leaves the rest
    // queued until that wait ends.
    drain: function() {
      while (GX.queue.length > 0 && GX.waiting === 0 && !GX.ended) GX.queue.shift()();
      if (GX.ended) GX.queue = [];
      GX.showBusy();
    },

    // The window element carries data-busy while the program is suspended on a wait (a box among
    // them) or has input queued; the browser tests wait for it to go before their next step.
    showBusy: function() {
      var node = document.getElementById('gx-window');
      if (!node) return;
      var busy = !GX.ended && (GX.waiting > 0 || GX.queue.length > 0);
      if (busy) node.setAttribute('data-busy', '');
      else node.removeAttribute('data-busy');
    },

    // The program paints at once, also while it waits for its stored files, so that a picture
    // shows as soon as it is decoded; a handler that holds the window (a box it opened, say) has
    // the repaint made once it runs on.
    repaint: function() {
      if (GX.ended) return;
      GX.repaintDue = !_gallix_repaint();
    },

    // Pictures decoded one after the other are painted by one repaint, as the next frame begins.
    repaintAtFrame: function() {
      if (GX.repaintAtFrameDue) return;
      GX.repaintAtFrameDue = true;
      requestAnimationFrame(function() {
        GX.repaintAtFrameDue = false;
        GX.repaint();
      });
    },

    // Puts the page's manifest, icon and offline worker into its head, once: their requests would
    // otherwise compete with the game's own while it starts.
    afterStart: function() {
      var later = document.getElementById('gx-after-start');
      if (!later) return;
      later.remove();
      document.head.appendChild(later.content.cloneNode(true));
    },

    // Suspends the C++ caller until the promise that start() makes settles, with its number.
    wait: function(start) {
      return Asyncify.handleAsync(function() {
        GX.waiting++;
        GX.showBusy();
        return start().then(function(value) {
          GX.waiting--;
          // After the caller has run on, not from inside its resumption.
          setTimeout(function() {
            if (GX.waiting > 0) return;
            if (GX.repaintDue) GX.repaint();
            GX.drain();
          }, 0);
          return value;
        });
      });
    },

    start: function() {
      var node = document.getElementById('gx-window');
      GX.stage = document.getElementById('gx-stage');
      GX.caption = document.getElementById('gx-caption');
      var canvas = document.createElement('canvas');
      canvas.className = 'gx-surface';
      canvas.setAttribute('aria-hidden', 'true');
      node.appendChild(canvas);
      GX.elements[0] = {node: node, content: node, canvas: canvas};
      GX.ratio = window.devicePixelRatio || 1;
      GX.measures = new Map();
      GX.measurer = document.createElement('canvas').getContext('2d');

      document.addEventListener('keydown', GX.keyDown);
      document.addEventListener('focusin', function(event) {
        var id = event.target.gxId;
        if (id !== undefined) GX.send(function() { _gallix_focus(id); });
      });
      // The scale follows the room the page gives the window, measured once the browser has laid
      // the page out: asking for it while the window is built would lay the page out there and then.
      if (window.ResizeObserver) new ResizeObserver(GX.fit).observe(GX.stage.parentNode);
      window.addEventListener('resize', function() {
        if (!window.ResizeObserver) GX.fit();
        var ratio = window.devicePixelRatio || 1;
        if (ratio !== GX.ratio) {
          GX.ratio = ratio;
          GX.repaint();
        }
      });
      if (document.fonts) {
        // A face that arrives after the first paint changes how text is drawn and measured.
        document.fonts.addEventListener('loadingdone', function() {
          GX.measures.clear();
          GX.repaint();
        });
      }
      document.getElementById('gx-restart').addEventListener('click', function() {
        window.location.reload();
      });
    },

    keyDown: function(event) {
      // While a box is open its keys are its own: the text field types, Enter and Escape answer.
      if (GX.boxes > 0 || GX.ended || event.repeat || event.isComposing) return;
      var key = event.key;
      var code = key.codePointAt(0);
      // Only a typed character: named keys (Tab, Enter, arrows) keep what the browser does with them.
      if (key.length !== String.fromCodePoint(code).length || code <= 32 || code === 127) return;
      var command = event.ctrlKey || event.metaKey ? 1 : 0;
      var alt = event.altKey ? 1 : 0;
      var pressed = GX.send(function() { return _gallix_key(code, command, alt); });
      // A key that clicked, opened a box on the way, or waits its turn, was the window's.
      if (pressed || GX.waiting > 0 || GX.queue.length > 0) event.preventDefault();
    },

    // Scales the window down as a whole where the page is narrower than its designed width; the
    // word file's bar below it is as wide.
    fit: function() {
      if (!GX.width) return;
      var holder = GX.stage.parentNode;
      var padding = window.getComputedStyle(holder);
      var room = holder.clientWidth - parseFloat(padding.paddingLeft) - parseFloat(padding.paddingRight);
      GX.scale(Math.min(1, room / GX.width));
      GX.fitted = true;
    },

    scale: function(scale) {
      var node = GX.elements[0].node;
      node.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
      GX.stage.style.width = GX.width * scale + 'px';
      GX.stage.style.height = GX.height * scale + 'px';
      document.getElementById('gx-files').style.width = GX.width * scale + 'px';
    },

    measure: function(font, text) {
      var key = font + '\n' + text;
      var known = GX.measures.get(key);
      if (known) return known;
      var g = GX.measurer;
      g.font = font;
      var metrics = g.measureText(text);
      known = {
        width: metrics.width,
        ascent: metrics.fontBoundingBoxAscent,
        height: metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent
      };
      if (GX.measures.size > 2048) GX.measures.clear();
      GX.measures.set(key, known);
      return known;
    },

    box: null,

    makeBox: function() {
      var dialog = document.createElement('dialog');
      dialog.className = 'gx-box';
      dialog.setAttribute('aria-labelledby', 'gx-box-title');
      dialog.setAttribute('aria-describedby', 'gx-box-text');
      var title = document.createElement('h2');
      title.id = 'gx-box-title';
      title.className = 'gx-box-title';
      var body = document.createElement('div');
      body.className = 'gx-box-body';
      var icon = document.createElement('div');
      icon.className = 'gx-stop';
      icon.setAttribute('aria-hidden', 'true');
      var text = document.createElement('p');
      text.id = 'gx-box-text';
      text.className = 'gx-box-text';
      var buttons = document.createElement('div');
      buttons.className = 'gx-box-buttons';
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      var cancel = document.createElement('button');
      cancel.type = 'button';
      cancel.textContent = 'Cancel';
      var input = document.createElement('input');
      input.type = 'text';
      input.className = 'gx-box-input';
      input.setAttribute('aria-labelledby', 'gx-box-text');
      input.autocomplete = 'off';
      input.spellcheck = false;
      buttons.appendChild(ok);
      buttons.appendChild(cancel);
      body.appendChild(icon);
      body.appendChild(text);
      body.appendChild(buttons);
      dialog.appendChild(title);
      dialog.appendChild(body);
      dialog.appendChild(input);
      document.body.appendChild(dialog);
      GX.box = {dialog: dialog, title: title, icon: icon, text: text, ok: ok, cancel: cancel, input: input};
    },

    // Opens the box modally; answers null for a message box, the typed text (empty on Cancel) for
    // an input box.
    ask: function(title, text, stop, input) {
      if (!GX.box) GX.makeBox();
      var box = GX.box;
      var asking = input !== null;
      box.dialog.className = asking ? 'gx-box gx-input-box' : 'gx-box gx-message-box';
      box.title.textContent = title;
      box.text.textContent = text;
      GX.language(box.title, title);
      GX.language(box.text, text);
      box.icon.hidden = !stop;
      box.cancel.hidden = !asking;
      box.input.hidden = !asking;
      box.input.value = asking ? input : '';
      // Input the program had not taken yet would have gone to the window, which the box now shuts.
      GX.queue = [];
      GX.boxes++;
      return new Promise(function(resolve) {
        var answered = false;
        function answer(value) {
          if (answered) return;
          answered = true;
          GX.boxes--;
          if (box.dialog.open) box.dialog.close();
          resolve(value);
        }
        box.ok.onclick = function() { answer(asking ? box.input.value : null); };
        box.cancel.onclick = function() { answer(''); };
        box.input.onkeydown = function(event) {
          if (event.key === 'Enter' && !event.isComposing) {
            event.preventDefault();
            answer(box.input.value);
          }
        };
        // Escape closes a message box as OK does and answers an input box as Cancel.
        box.dialog.oncancel = function(event) {
          event.preventDefault();
          answer(asking ? '' : null);
        };
        // The close of the box before this one arrives after it, while this one is open.
        box.dialog.onclose = function() {
          if (!box.dialog.open) answer(asking ? '' : null);
        };
        box.dialog.showModal();
        if (asking) {
          box.input.focus();
          box.input.select();
        } else {
          box.ok.focus();
        }
      });
    },

    // A hidden node holding a name, one for each name, for aria-labelledby to point at.
    nameNode: function(name) {
      if (!GX.names) GX.names = {};
      var node = GX.names[name];
      if (!node) {
        node = document.createElement('span');
        node.id = 'gx-name-' + Object.keys(GX.names).length;
        node.hidden = true;
        node.textContent = name;
        document.body.appendChild(node);
        GX.names[name] = node;
      }
      return node;
    },

    // Greek text is read out as Greek.
    language: function(node, text) {
      if (/[\u0370-\u03ff\u1f00-\u1fff]/.test(text)) node.lang = 'el';
      else node.removeAttribute('lang');
    },

    // The stored files: {root, lock, db, release, fresh, word, asked, writing}. The database
    // holds one entry a file, its path the key and {timestamp, mode, contents} the value, as the
    // package's IDBFS lays it out, so what earlier builds stored reads as it was. Unlike IDBFS,
    // every file is copied whatever its timestamp says, and a transaction that fails is a failure.
    store: null,

    // Opens the database of the stored folder root; the promise holds the connection.
    openDatabase: function(root) {
      return new Promise(function(resolve, reject) {
        if (typeof indexedDB === 'undefined' || !indexedDB) {
          throw new DOMException('This browser keeps no files for pages', 'NotSupportedError');
        }
        var request = indexedDB.open(root, 21);
        request.onupgradeneeded = function() {
          var db = request.result;
          var files = db.objectStoreNames.contains('FILE_DATA') ? request.transaction.objectStore('FILE_DATA')
                                                                  : db.createObjectStore('FILE_DATA');
          if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
        };
        request.onsuccess = function() { resolve(request.result); };
        request.onerror = function(event) {
          event.preventDefault();
          reject(request.error);
        };
      });
    },

    // The database, opened once, and again after the browser has closed it.
    database: function() {
      var store = GX.store;
      if (store.db) return store.db;
      var opened = GX.openDatabase(store.root);
      store.db = opened;
      opened.then(function(db) {
        // The site's storage cleared, or a newer build's database asked for.
        db.onclose = db.onversionchange = function() {
          db.close();
          if (store.db === opened) store.db = null;
        };
      }, function() {
        if (store.db === opened) store.db = null;
      });
      return opened;
    },

    // Runs work(files) in one transaction of the database; the promise holds what work answered,
    // once the transaction has completed.
    transact: function(mode, work) {
      return GX.database().then(function(db) {
        return new Promise(function(resolve, reject) {
          var transaction;
          try {
            transaction = db.transaction(['FILE_DATA'], mode);
          } catch (error) {
            // A connection the browser is closing.
            GX.store.db = null;
            throw error;
          }
          var answer;
          transaction.oncomplete = function() { resolve(answer); };
          transaction.onabort = function() {
            reject(transaction.error || new DOMException('The transaction was aborted', 'AbortError'));
          };
          try {
            answer = work(transaction.objectStore('FILE_DATA'));
          } catch (error) {
            reject(error);
            try { transaction.abort(); } catch (ignored) {}
          }
        });
      });
    },

    // Brings every stored file into the mount, over the mount's copy; files the database lacks
    // stay as they are (this visit's sample, when the database would not take it).
    readStored: function() {
      var inside = GX.store.root + '/';
      return GX.transact('readonly', function(files) {
        var entries = [];
        files.openCursor().onsuccess = function(event) {
          var cursor = event.target.result;
          if (!cursor) return;
          entries.push({path: cursor.key, value: cursor.value});
          cursor.continue();
        };
        return entries;
      }).then(function(entries) {
        for (var i = 0; i < entries.length; i++) {
          var path = entries[i].path;
          var value = entries[i].value;
          if (typeof path !== 'string' || path.indexOf(inside) !== 0 || !value) continue;
          if (FS.isDir(value.mode)) FS.mkdirTree(path);
          else if (FS.isFile(value.mode)) GX.put(path, value.contents);
        }
      });
    },

    // Writes every file of the mount to the database, in one transaction: all of them or none.
    writeStored: function() {
      var paths = GX.filesUnder(GX.store.root);
      var values = paths.map(function(path) {
        var stat = FS.stat(path);
        return {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
      });
      return GX.transact('readwrite', function(files) {
        for (var i = 0; i < paths.length; i++) files.put(values[i], paths[i]);
      });
    },

    filesUnder: function(folder) {
      var found = [];
      var names = FS.readdir(folder);
      for (var i = 0; i < names.length; i++) {
        if (names[i] === '.' || names[i] === '..') continue;
        var path = folder + '/' + names[i];
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) found = found.concat(GX.filesUnder(path));
        else if (FS.isFile(mode)) found.push(path);
      }
      return found;
    },

    // Writes into the file that is there, so that the program's open descriptor sees the new bytes.
    put: function(path, bytes) {
      FS.mkdirTree(PATH.dirname(path));
      FS.writeFile(path, bytes);
    },

    bytesOf: function(path) {
      try {
        return FS.readFile(path);
      } catch (error) {
        return null;
      }
    },

    // The program's hold of the lock between the game's pages, taken by its file calls and given
    // back by gx_storage_unlock: true once it holds it, false when it would not wait and another
    // page holds it.
    takeLock: function(wait) {
      var store = GX.store;
      if (store.release) return Promise.resolve(true);
      if (!navigator.locks) {
        // Without the lock the pages cannot keep out of each other's way; each goes on alone.
        store.release = function() {};
        return Promise.resolve(true);
      }
      return new Promise(function(resolve) {
        navigator.locks.request(store.lock, {ifAvailable: !wait}, function(lock) {
          if (!lock) {
            resolve(false);
            return null;
          }
          return new Promise(function(release) {
            store.release = release;
            resolve(true);
          });
        }).catch(function() {
          if (!store.release) store.release = function() {};
          resolve(true);
        });
      });
    },

    // The lock, and the stored files brought in under it: 0, or 1 when it would not wait and
    // another page holds the lock, or the outcome of a failed reading.
    lockAndRead: function(wait) {
      var store = GX.store;
      return GX.takeLock(wait).then(function(held) {
        if (!held) return 1;
        if (store.fresh) return 0;
        return GX.readStored().then(function() {
          store.fresh = true;
          return 0;
        }, function(error) {
          GX.tell('The stored files could not be read: ' + GX.reason(error) + '. This page plays on the copy it has.');
          return GX.outcome(error);
        });
      });
    },

    // Runs work, a promise, under the lock between the game's pages, once whoever holds it is done.
    exclusive: function(work) {
      if (!navigator.locks) return work();
      return navigator.locks.request(GX.store.lock, work);
    },

    // 2 for a database that failed, 3 for the site's storage full, 4 for storage the browser refuses.
    outcome: function(error) {
      var name = error && error.name;
      if (name === 'QuotaExceededError') return 3;
      if (name === 'SecurityError' || name === 'NotAllowedError') return 4;
      return 2;
    },

    reason: function(error) {
      var outcome = GX.outcome(error);
      if (outcome === 3) return 'the browser\'s storage for this site is full';
      if (outcome === 4) return 'the browser does not let this site keep files';
      if (error && error.name === 'NotSupportedError') return 'this browser keeps no files for pages';
      var said = error && (error.message || error.name);
      return 'the browser\'s database failed' + (said ? ' (' + said + ')' : '');
    },

    // The status line of the word file's controls, a live region: text only, never markup.
    tell: function(text) {
      var status = document.getElementById('gx-status');
      status.textContent = text;
      GX.language(status, text);
    },

    size: function(count) {
      return count === 1 ? '1 byte' : count + ' bytes';
    },

    // Makes bytes the game's word file, in the mount and in the database, or leaves both as they
    // were; the promise fails with the database's failure.
    replaceWordFile: function(bytes) {
      var path = GX.store.word.stored;
      return GX.exclusive(function() {
        return GX.readStored().then(function() {
          var before = GX.bytesOf(path);
          GX.put(path, bytes);
          return GX.writeStored().catch(function(error) {
            if (before) GX.put(path, before);
            else FS.unlink(path);
            throw error;
          });
        });
      });
    },

    // The player's own file, bytes as they are: the game's reader takes either encoding and any
    // line end, and tells of a file that makes no game when it next reads it.
    openFile: function(picked) {
      var word = GX.store.word;
      var name = picked.name;
      return picked.arrayBuffer().then(function(buffer) {
        var bytes = new Uint8Array(buffer);
        return GX.replaceWordFile(bytes).then(function() {
          GX.tell(name + ' is now your file (' + GX.size(bytes.length) + ').');
        }, function(error) {
          GX.tell(name + ' was not stored: ' + GX.reason(error) + '. ' + word.name + ' is as it was.');
        });
      }, function() {
        GX.tell(name + ' could not be read: it may be a folder, or no longer there. ' + word.name + ' is as it was.');
      });
    },

    // Downloads the word file as it is stored, under its own name.
    saveFile: function() {
      var word = GX.store.word;
      GX.exclusive(function() {
        return GX.readStored().then(function() {
          return {bytes: GX.bytesOf(word.stored), unread: null};
        }, function(error) {
          return {bytes: GX.bytesOf(word.stored), unread: error};
        });
      }).then(function(found) {
        if (!found.bytes) {
          GX.tell('There is no ' + word.name + ' to save.');
          return;
        }
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([found.bytes], {type: 'application/octet-stream'}));
        link.download = word.name;
        link.hidden = true;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
        GX.tell(word.name + ' is saved as a download (' + GX.size(found.bytes.length) + ').' +
                (found.unread ? ' The stored files could not be read (' + GX.reason(found.unread) +
                                '), so it is the copy this page has.' : ''));
      }).catch(function(error) {
        GX.tell(word.name + ' was not saved: ' + GX.reason(error) + '.');
      });
    },

    putSample: function() {
      var word = GX.store.word;
      var sample = FS.readFile(word.sample);
      GX.replaceWordFile(sample).then(function() {
        GX.tell(word.name + ' is the sample again (' + GX.size(sample.length) + ').');
      }, function(error) {
        GX.tell('The sample was not put back: ' + GX.reason(error) + '. ' + word.name + ' is as it was.');
      });
    },

    // Asks, once a visit and silently, that the browser keep the site's files when it runs short
    // of room; whatever it answers, the game plays the same.
    keepStorage: function() {
      var storage = navigator.storage;
      if (!storage || !storage.persist || !storage.persisted) return;
      storage.persisted().then(function(kept) {
        if (!kept) return storage.persist();
      }).catch(function() {});
    }
  },

  gx_window__deps: ['$GX'],
  gx_window: function(caption, width, height, back) {
    if (!GX.elements[0]) GX.start();
    var text = UTF8ToString(caption);
    var node = GX.elements[0].node;
    GX.caption.textContent = text;
    GX.language(GX.caption, text);
    document.title = text;
    var resized = width !== GX.width;
    GX.width = width;
    GX.height = height;
    node.style.width = width + 'px';
    node.style.height = height + 'px';
    node.style.backgroundColor = GX.colour(back);
    // Until the page is laid out the window has its designed size; the observer then fits it.
    if (!window.ResizeObserver || (GX.fitted && resized)) GX.fit();
    else if (!GX.fitted) GX.scale(1);
  },

  // The window shows whole: with the pictures in sight painted in its first frame, not in a later one.
  gx_window_show__deps: ['$GX'],
  gx_window_show: function() {
    var show = function() {
      GX.stage.hidden = false;
      if (!window.ResizeObserver) GX.fit();
      var later = GX.decodeLater || [];
      GX.decodeLater = null;
      // Once the first frame is in: the pictures out of sight, and what serves installing and offline play.
      requestAnimationFrame(function() {
        setTimeout(function() {
          later.forEach(function(decode) { decode(); });
          GX.afterStart();
        }, 0);
      });
      return 0;
    };
    // The call is made again as the program resumes, and then it must go by the wait as well.
    if (!GX.decodingInSight.length && Asyncify.state === Asyncify.State.Normal) return show();
    return GX.wait(function() {
      var decoding = GX.decodingInSight;
      GX.decodingInSight = [];
      return Promise.all(decoding).then(show);
    });
  },

  gx_ended__deps: ['$GX'],
  gx_ended: function() {
    GX.ended = true;
    GX.queue = [];
    GX.showBusy();
    if (GX.stage) GX.stage.hidden = true;
    var ended = document.getElementById('gx-ended');
    ended.hidden = false;
    document.getElementById('gx-restart').focus();
    GX.afterStart();
  },

  // kind: 0 button, 1 label, 2 frame, 3 picture box, 4 line.
  gx_element_create__deps: ['$GX'],
  gx_element_create: function(id, kind, parent, name) {
    var element = {};
    var node;
    if (kind === 0) {
      node = document.createElement('button');
      node.type = 'button';
      node.className = 'gx-button';
      element.text = document.createElement('span');
      node.appendChild(element.text);
    } else if (kind === 1) {
      node = document.createElement('div');
      node.className = 'gx-label';
      node.setAttribute('aria-live', 'polite');
      element.text = node;
    } else if (kind === 2) {
      node = document.createElement('fieldset');
      node.className = 'gx-frame';
      var legend = document.createElement('legend');
      var line = document.createElement('div');
      line.className = 'gx-frame-line';
      var content = document.createElement('div');
      content.className = 'gx-frame-content';
      node.appendChild(legend);
      node.appendChild(line);
      node.appendChild(content);
      element.text = legend;
      element.line = line;
      element.content = content;
    } else {
      node = document.createElement('canvas');
      element.canvas = node;
      if (kind === 3) {
        node.className = 'gx-picture';
        node.setAttribute('role', 'img');
      } else {
        node.className = 'gx-line';
        node.setAttribute('aria-hidden', 'true');
      }
    }
    node.gxId = id;
    node.dataset.control = UTF8ToString(name);
    if (kind !== 4) {
      node.addEventListener('click', function() {
        GX.send(function() { _gallix_click(id); });
      });
    }
    element.node = node;
    if (!element.content) element.content = node;
    GX.elements[id] = element;
    GX.elements[parent].content.appendChild(node);
  },

  gx_element_place__deps: ['$GX'],
  gx_element_place: function(id, left, top, width, height, z) {
    var style = GX.elements[id].node.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.zIndex = z;
  },

  gx_element_state__deps: ['$GX'],
  gx_element_state: function(id, visible, enabled, focusable) {
    var node = GX.elements[id].node;
    node.hidden = !visible;
    if (node.tagName === 'BUTTON' || node.tagName === 'FIELDSET') node.disabled = !enabled;
    else node.classList.toggle('gx-disabled', !enabled);
    if (node.tagName === 'CANVAS' && node.getAttribute('role')) node.tabIndex = focusable ? 0 : -1;
  },

  gx_element_text__deps: ['$GX'],
  gx_element_text: function(id, text) {
    var element = GX.elements[id];
    var shown = UTF8ToString(text);
    element.text.textContent = shown;
    GX.language(element.node, shown);
  },

  // flags: 1 opaque, 2 sunken border, 4 centred, 8 right-aligned.
  gx_element_look__deps: ['$GX'],
  gx_element_look: function(id, font, fore, back, flags) {
    var element = GX.elements[id];
    var style = element.node.style;
    style.font = UTF8ToString(font);
    style.color = GX.colour(fore);
    style.backgroundColor = flags & 1 ? GX.colour(back) : 'transparent';
    style.textAlign = flags & 4 ? 'center' : flags & 8 ? 'right' : 'left';
    element.node.classList.toggle('gx-sunken', (flags & 2) !== 0);
    if (element.line) element.text.style.backgroundColor = GX.colour(back);
  },

  gx_element_label__deps: ['$GX'],
  gx_element_label: function(id, text, unnamed) {
    // The window's own drawing is its canvas, which says nothing while nothing is printed on it.
    var node = id === 0 ? GX.elements[0].canvas : GX.elements[id].node;
    var shown = UTF8ToString(text);
    if (shown) node.setAttribute('aria-label', shown);
    else node.removeAttribute('aria-label');
    // aria-label holds only what is printed; a box that prints nothing is named by a hidden word.
    var name = shown || id === 0 ? '' : UTF8ToString(unnamed);
    if (name) node.setAttribute('aria-labelledby', GX.nameNode(name).id);
    else node.removeAttribute('aria-labelledby');
    if (id === 0) {
      if (shown) {
        node.setAttribute('role', 'img');
        node.removeAttribute('aria-hidden');
      } else {
        node.removeAttribute('role');
        node.setAttribute('aria-hidden', 'true');
      }
    }
  },

  gx_focus__deps: ['$GX'],
  gx_focus: function(id) {
    // Moved as the next frame begins, with the rest of what the handler changed: focusing now
    // would make the browser work out the page's style there and then, and again for the frame.
    if (GX.focusDue === undefined) {
      requestAnimationFrame(function() {
        var node = GX.elements[GX.focusDue].node;
        GX.focusDue = undefined;
        if (document.activeElement !== node && !node.hidden) node.focus({preventScroll: true});
      });
    }
    GX.focusDue = id;
  },

  gx_canvas_begin__deps: ['$GX'],
  gx_canvas_begin: function(id, width, height) {
    var canvas = GX.elements[id].canvas;
    var ratio = GX.ratio;
    // The backing store has a pixel for every device pixel, so drawing stays sharp when zoomed.
    var across = Math.max(1, Math.round(width * ratio));
    var down = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== across || canvas.height !== down) {
      canvas.width = across;
      canvas.height = down;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    var g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, height);
    GX.g = g;
    GX.paintingHidden = GX.elements[id].node.hidden;
  },

  gx_canvas_fill__deps: ['$GX'],
  gx_canvas_fill: function(x, y, width, height, rgb) {
    GX.g.fillStyle = GX.colour(rgb);
    GX.g.fillRect(x, y, width, height);
  },

  gx_canvas_clip__deps: ['$GX'],
  gx_canvas_clip: function(x, y, width, height) {
    var g = GX.g;
    g.save();
    g.beginPath();
    g.rect(x, y, width, height);
    g.clip();
    g.translate(x, y);
  },

  gx_canvas_unclip__deps: ['$GX'],
  gx_canvas_unclip: function() {
    GX.g.restore();
  },

  gx_canvas_line__deps: ['$GX'],
  gx_canvas_line: function(x1, y1, x2, y2, rgb, width) {
    var g = GX.g;
    g.beginPath();
    g.moveTo(x1, y1);
    g.lineTo(x2, y2);
    g.lineWidth = width;
    g.lineCap = 'square';
    g.strokeStyle = GX.colour(rgb);
    g.stroke();
  },

  gx_canvas_ellipse__deps: ['$GX'],
  gx_canvas_ellipse: function(x, y, radius_x, radius_y, rgb, width) {
    var g = GX.g;
    g.beginPath();
    g.ellipse(x, y, Math.max(0, radius_x), Math.max(0, radius_y), 0, 0, 2 * Math.PI);
    g.lineWidth = width;
    g.strokeStyle = GX.colour(rgb);
    g.stroke();
  },

  gx_canvas_text__deps: ['$GX'],
  gx_canvas_text: function(x, y, text, font, rgb) {
    var g = GX.g;
    var shown = UTF8ToString(text);
    var css = UTF8ToString(font);
    var metrics = GX.measure(css, shown);
    g.font = css;
    g.textBaseline = 'alphabetic';
    g.fillStyle = GX.colour(rgb);
    g.fillText(shown, x, y + Math.round(metrics.ascent));
  },

  // Draws the encoded picture at its own size; one not yet decoded is drawn by a repaint once it is.
  gx_canvas_picture__deps: ['$GX'],
  gx_canvas_picture: function(data, size, width, height) {
    var picture = GX.pictureOf(data, size, !GX.paintingHidden);
    if (picture.bitmap) GX.g.drawImage(picture.bitmap, 0, 0, width, height);
  },

  gx_picture_prepare__deps: ['$GX'],
  gx_picture_prepare: function(data, size) {
    GX.pictureOf(data, size, true);
  },

  gx_measure_text__deps: ['$GX'],
  gx_measure_text: function(font, text, out) {
    if (!GX.measurer) GX.measurer = document.createElement('canvas').getContext('2d');
    if (!GX.measures) GX.measures = new Map();
    var metrics = GX.measure(UTF8ToString(font), UTF8ToString(text));
    HEAPF64[out >> 3] = metrics.width;
    HEAPF64[(out >> 3) + 1] = metrics.height;
  },

  gx_message_box__deps: ['$GX'],
  gx_message_box: function(title, text, stop) {
    return GX.wait(function() {
      return GX.ask(UTF8ToString(title), UTF8ToString(text), stop !== 0, null).then(function() { return 0; });
    });
  },

  // The typed text, in memory the caller frees.
  gx_input_box__deps: ['$GX', 'malloc'],
  gx_input_box: function(prompt, title, initial) {
    return GX.wait(function() {
      return GX.ask(UTF8ToString(title), UTF8ToString(prompt), false, UTF8ToString(initial)).then(function(typed) {
        var size = lengthBytesUTF8(typed) + 1;
        var copy = _malloc(size);
        stringToUTF8(typed, copy, size);
        return copy;
      });
    });
  },

  // Waits for the faces of the given fonts (one CSS font a line), or a little while at most.
  gx_fonts_load__deps: ['$GX'],
  gx_fonts_load: function(fonts) {
    var list = UTF8ToString(fonts).split('\n');
    return GX.wait(function() {
      if (!document.fonts) return Promise.resolve(0);
      var loads = [];
      for (var i = 0; i < list.length; i++) {
        if (list[i]) loads.push(document.fonts.load(list[i]).catch(function() {}));
      }
      var patience = new Promise(function(resolve) { setTimeout(resolve, 2000); });
      return Promise.race([Promise.all(loads), patience]).then(function() { return 0; });
    });
  },

  // Mounts the stored folder and asks for the lock and the stored files, while the window is built.
  gx_storage_open__deps: ['$GX', '$FS', '$MEMFS'],
  gx_storage_open: function(root) {
    var folder = UTF8ToString(root);
    FS.mount(MEMFS, {}, folder);
    GX.store = {root: folder, lock: 'gallix ' + folder, db: null, release: null, fresh: false, word: null};
    // The program's first reading of its files, which takes the lock and waits for them, is
    // asked for now, so that they come in while the window is built.
    GX.store.asked = GX.lockAndRead(true);
  },

  // Takes the lock between the game's pages (wait 0: only if it is free now) and brings the stored
  // files in; once per hold, so that a reading and the appending after it see one state.
  gx_storage_lock__deps: ['$GX'],
  gx_storage_lock: function(wait) {
    var store = GX.store;
    var asked = store.asked;
    store.asked = null;
    return GX.wait(function() {
      return asked || GX.lockAndRead(wait !== 0);
    });
  },

  // Writes the mount to the database, all of it or nothing.
  gx_storage_save__deps: ['$GX'],
  gx_storage_save: function() {
    return GX.wait(function() {
      // Only files brought in under the lock held now go back: any older copy could write over
      // what another page stored since.
      if (!GX.store.fresh) return Promise.resolve(2);
      return GX.writeStored().then(function() {
        return 0;
      }, function(error) {
        GX.tell('The browser did not store the change: ' + GX.reason(error) + '.');
        return GX.outcome(error);
      });
    });
  },

  gx_storage_save_later__deps: ['$GX'],
  gx_storage_save_later: function() {
    var store = GX.store;
    if (!store.fresh) return;
    store.writing = GX.writeStored().catch(function(error) {
      GX.tell('The browser did not store the sample word file: ' + GX.reason(error) + '.');
    });
  },

  gx_storage_unlock__deps: ['$GX'],
  gx_storage_unlock: function() {
    var store = GX.store;
    if (!store || !store.release) return;
    var release = store.release;
    var writing = store.writing;
    store.release = null;
    store.writing = null;
    store.fresh = false;
    // A page that asks for the lock meanwhile, this one too, waits until the writing is over.
    if (writing) writing.then(release);
    else release();
  },

  gx_files_offer__deps: ['$GX', '$FS', '$PATH'],
  gx_files_offer: function(stored, sample) {
    var word = {stored: UTF8ToString(stored), sample: UTF8ToString(sample)};
    word.name = PATH.basename(word.stored);
    GX.store.word = word;
    var input = document.getElementById('gx-open');
    input.addEventListener('change', function() {
      var picked = input.files && input.files[0];
      if (picked) {
        GX.openFile(picked).then(function() {
          // So that choosing the same file again is a change too.
          input.value = '';
        });
      }
    });
    document.getElementById('gx-save').addEventListener('click', GX.saveFile);
    document.getElementById('gx-sample').addEventListener('click', GX.putSample);
    document.getElementById('gx-files').hidden = false;
    GX.keepStorage();
  }
};

mergeInto(LibraryManager.library, LibraryGallix);
